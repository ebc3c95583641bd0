// Input that must never abort or mislead the game: each bad content file is refused cleanly with
// its address and the place of the fault. Files are real, in a content folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/platform/JsonText.h"

using namespace hl;

namespace {

// Checks that faulty or hostile content is turned down with a message instead of a crash, an
// endless read or a wrongly loaded object. Table entries pair a file's text with the place its
// error must name; the fixture writes that text into a fresh temporary content folder and loads it
// by address. Further tests cover files that must not be read at all, the rule for which addresses
// are acceptable, and how an address is joined to the content folder. Since that folder comes from
// an environment variable, tests that set it also restore or clear it.
struct Refusal {
    const char* what;
    std::string address;
    std::string text;
    std::string place;  // must appear in the error after the address
};

// Wraps an empty object in the given number of "children" lists: Nested(2) gives {"children":
// [{"children": [{}]}]}. Depth 0 gives a plain {}.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Makes 100 blocks of 1000 by 1000, or 100,000,000 tiles. The blocks are stacked 1000 apart in y
// so that they do not overlap, and the error has to come from the total.
std::string ManyBigTileBlocks() {
    std::string tiles;
    for (int i = 0; i < 100; ++i)
        tiles += std::string(i ? "," : "") + R"({"x": 0, "y": )" + std::to_string(i * 1000) +
                 R"(, "w": 1000, "h": 1000, "sprite": "art/none.svg"})";
    return R"({"components": [{"type": "Tilemap", "tiles": [)" + tiles + "]}]}";
}

// A fragment without outer braces, so that each level case can add its own children. The block
// spans x from -12 to 11 and y from -21 to -18, and the pet placed at y -40 lies far below it.
const std::string _constLevelTiles =
    R"("components": [{"type": "Tilemap", "tiles": [{"x": -12, "y": -21, "w": 24, "h": 4, "sprite": "art/none.svg"}]}])";

class ContentRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable string, which then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-refusal-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // Opening an output file does not create missing folders, so both must exist before Write
        // is called.
        std::filesystem::create_directories(_dir / "prefabs");
        std::filesystem::create_directories(_dir / "levels");
        setenv("HIVELARK_CONTENT_DIR", _dir.c_str(), 1);
    }
    void TearDown() override {
        ContentLoader::ReleaseAll();
        ResetEngineState();
        unsetenv("HIVELARK_CONTENT_DIR");
        // Symbolic links are removed, not followed, so the link to /dev/zero made by one test is
        // deleted without touching the device.
        std::filesystem::remove_all(_dir);
    }
    // Replaces a file that is already there, which lets the cases reuse one address. Binary mode
    // keeps the bytes as given.
    void Write(const std::string& address, const std::string& text) {
        std::ofstream(_dir / address, std::ios::binary) << text;
    }
    std::filesystem::path _dir;
};

TEST_F(ContentRefusalTest, BadInputIsRefusedWithTheFileAndThePlace) {
    // The place shows which stage refuses the input. 1e400 does not fit a double and fails in the
    // parser, with line and column; 1e300 fits a double but not a float, whose limit is about
    // 3.4e38, and fails at its field. Layer 4294967305 is 2^32 + 9, which would become 9 if cut to
    // 32 bits. The tile block starts at the largest int, so its second column would overflow.
    const std::vector<Refusal> cases = {
        {"number too big for a double", "prefabs/a.json", R"({"position": [1e400, 0]})", "line 1, column 15"},
        {"position beyond a float", "prefabs/a.json", R"({"position": [1e300, 0]})", "/position"},
        {"rotation beyond a float", "prefabs/a.json", R"({"rotation": 1e300})", "/rotation"},
        {"scale beyond a float", "prefabs/a.json", R"({"scale": 1e300})", "/scale"},
        {"collider size beyond a float", "prefabs/a.json",
         R"({"components": [{"type": "BoxCollider2D", "size": [1.1e39, 1]}]})", "/components/0/size"},
        {"negative box size", "prefabs/a.json",
         R"({"components": [{"type": "BoxCollider2D", "size": [-1, 1]}]})", "/components/0/size"},
        {"negative circle radius", "prefabs/a.json",
         R"({"components": [{"type": "CircleCollider2D", "radius": -0.5}]})", "/components/0/radius"},
        {"layer that wraps round to 9", "prefabs/a.json", R"({"layer": 4294967305})", "/layer"},
        {"enum value out of range", "prefabs/a.json",
         R"({"components": [{"type": "Rigidbody2D", "bodyType": 7}]})", "/components/0/bodyType"},
        {"children nested too deep", "prefabs/a.json", Nested(1000), "nested deeper"},
        {"tile block past the largest int", "prefabs/a.json",
         R"({"components": [{"type": "Tilemap", "tiles": [{"x": 2147483647, "y": 0, "w": 2, "h": 1, "sprite": "art/none.svg"}]}]})",
         "/components/0/tiles/0"},
        {"too many tiles in all", "prefabs/a.json", ManyBigTileBlocks(), "too many tiles"},
        {"prefab by absolute path", "prefabs/a.json", R"({"prefab": "/etc/passwd"})", "/prefab"},
        {"prefab outside the content folder", "prefabs/a.json", R"({"prefab": "../../x.json"})", "/prefab"},
        {"sprite outside the content folder", "prefabs/a.json",
         R"({"components": [{"type": "SpriteRenderer", "sprite": "../secret.svg"}]})",
         "/components/0/sprite"},
        {"level without a pet", "levels/a.json",
         R"({)" + _constLevelTiles + R"(, "children": [{"tag": "Beehive SpawnPoint", "position": [0, 10]}]})",
         "/children"},
        {"level without a hive", "levels/a.json",
         R"({)" + _constLevelTiles + R"(, "children": [{"tag": "Frog SpawnPoint", "position": [0, -15]}]})",
         "/children"},
        {"pet outside the level", "levels/a.json",
         R"({)" + _constLevelTiles + R"(, "children": [{"tag": "Beehive SpawnPoint", "position": [0, 10]},
             {"tag": "Frog SpawnPoint", "position": [0, -40]}]})",
         "/children/1/position"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearly all cases share the address prefabs/a.json, so cached content is dropped first
        // and each load has to read the text just written.
        ContentLoader::ReleaseAll();
        Write(c.address, c.text);
        std::string error;
        EXPECT_EQ(ContentLoader::LoadTemplate(c.address, &error), nullptr);
        EXPECT_EQ(error.rfind(c.address + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
}

TEST_F(ContentRefusalTest, FilesThatAreNotOrdinaryContentAreNotRead) {
    // Reading /dev/zero never reaches an end, so the loader has to look at the kind of file before
    // it reads.
    std::filesystem::create_symlink("/dev/zero", _dir / "prefabs" / "endless.json");
    // One byte over the limit. The content is only spaces, so the size and not the syntax must be
    // what is reported.
    std::ofstream(_dir / "prefabs" / "huge.json") << std::string(_constMaxJsonFileBytes + 1, ' ');
    struct Case {
        std::string address, expected;
    };
    for (const Case& c : {Case{"prefabs/endless.json", "not a regular file"},
                          Case{"prefabs/huge.json", "larger than"},
                          Case{"/etc/passwd", "refused"}, Case{"../x.json", "refused"}}) {
        std::string error;
        EXPECT_EQ(ContentLoader::LoadTemplate(c.address, &error), nullptr) << c.address;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Lines of a typical /etc/passwd contain "root:", so finding it would mean the file's text
        // had leaked into the message.
        EXPECT_EQ(error.find("root:"), std::string::npos) << "never echoes what it read";
    }
}

TEST(ContentAddressTest, OnlyRelativePathsWithNoParentPartAreSafe) {
    struct Case {
        std::string address;
        bool isSafe;
    };
    // Only a part that is exactly ".." is refused, wherever it stands; "...", "..a" and "b.." are
    // ordinary names. Empty and absolute addresses fail too. The last one needs an explicit
    // length, since a plain literal would end at its zero byte and become "a".
    const Case cases[] = {
        {"prefabs/bee.json", true},     {"a//b/", true},          {"...", true},
        {"..a/b", true},                {"a/b..", true},          {"./a", true},
        {"", false},                    {"/etc/passwd", false},   {"//x", false},
        {"..", false},                  {"../x.json", false},     {"a/..", false},
        {"a/../b", false},              {"a//..//b", false},      {"a/../", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentLoader::IsSafeAddress(c.address), c.isSafe) << "\"" << c.address << "\"";

    // Every string of up to 7 of 'a', '.' and '/' against the parts std::filesystem splits.
    auto pathRule = [](const std::string& address) {
        const std::filesystem::path path(address);
        if (address.empty() || path.has_root_directory()) return false;
        for (const auto& part : path)
            if (part == "..") return false;
        return true;
    };
    std::vector<std::string> strings{""};
    // The list grows while it is walked: each string shorter than 7 adds three longer ones, so the
    // size is read anew each time. Starting from the empty string this gives 1 + 3 + 9 and so on
    // up to 3^7, or 3280 strings.
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (strings[i].size() < 7)
            for (char ch : {'a', '.', '/'}) strings.push_back(strings[i] + ch);
    for (const std::string& address : strings)
        EXPECT_EQ(ContentLoader::IsSafeAddress(address), pathRule(address)) << "\"" << address << "\"";
}

// The text of a file is what std::filesystem's `folder / address` gives, for any content folder.
TEST(ContentAddressTest, AFileIsItsFolderAndAddressJoinedAsPathsJoin) {
    const char* const saved = std::getenv("HIVELARK_CONTENT_DIR");
    // Copied because a later setenv may invalidate the text getenv returned. Afterwards the
    // pointer is used only to tell whether the variable was set.
    const std::string restore = saved ? saved : "";
    // Includes a folder that ends in a slash, the root itself, relative folders and doubled
    // slashes, where simple joining with "/" would differ from the path rules.
    const char* const folders[] = {"/srv/hivelark/content", "/srv/content/", "/", "content",
                                   "a//b//", "./c"};
    const char* const addresses[] = {"prefabs/bee.json", "a//b/", "./x", "..a/b", "art/ui/finger.svg"};
    for (const char* folder : folders) {
        ::setenv("HIVELARK_CONTENT_DIR", folder, 1);
        for (const char* address : addresses) {
            const std::string expected = (std::filesystem::path(folder) / address).string();
            EXPECT_EQ(ContentLoader::ResolvePathText(address), expected) << folder << " + " << address;
            EXPECT_EQ(ContentLoader::ResolvePath(address).string(), expected);
        }
        EXPECT_EQ(ContentLoader::ResolvePathText("../x"), "") << "unsafe addresses resolve to nothing";
    }
    // A variable that was not set is removed again rather than left as an empty string.
    if (saved)
        ::setenv("HIVELARK_CONTENT_DIR", restore.c_str(), 1);
    else
        ::unsetenv("HIVELARK_CONTENT_DIR");
}

}  // namespace
