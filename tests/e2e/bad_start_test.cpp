// Every bad start gives a message and a non-zero exit: bad options and settings (2), a data
// folder that cannot be used (2, and no fallback to the player's own profile), missing or
// broken content (1). Nothing here may abort. Missing fonts are not worth stopping for: the game
// plays on without its texts and says which file is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using hl::test::ProgramRun;
using hl::test::RunHivelark;

// Starts the program with unusable options, folders or content and checks the exit code together
// with a piece of the error text. SetUp gives each test its own temporary directory with a plain
// file, to stand where a folder is needed, and an empty home; TearDown deletes it all. Trouble is
// passed in through the arguments or through the environment prefix of RunHivelark. The last two
// tests cover runs that must succeed.
class BadStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hivelark-badstart-XXXXXX");
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // The unnamed stream closes at the end of the statement, so the file is written before any
        // program starts.
        std::ofstream(_dir / "a-file") << "x";
        fs::create_directories(_dir / "home");
    }
    // Also runs after a failed ASSERT. remove_all deletes symbolic links themselves and not their
    // targets, so the shipped content linked by the fonts test stays.
    void TearDown() override { fs::remove_all(_dir); }
    // A home of the test's own: the default data folder would be made under it.
    std::string Home() const {
        // The trailing space lets a caller append another NAME=value. SetUp does not create
        // home/xdg, so its presence later would show that the default folder was used.
        return "env HOME=" + (_dir / "home").string() + " XDG_DATA_HOME=" + (_dir / "home/xdg").string() +
               " ";
    }
    fs::path _dir;
};

TEST_F(BadStartTest, BadOptionsAndFoldersExitWithTwoAndAMessage) {
    // The parent is a plain file, so no folder or file can be created at this path.
    const std::string bad = (_dir / "a-file" / "below").string();
    const std::string data = " --data-dir " + (_dir / "data").string();
    struct Case {
        std::string args, env, message;
    };
    // Rows that end in data have a usable folder, so only the option under test is wrong. The text
    // 0x10 and inf would pass strtod, as 16 and infinity, yet the options must refuse them.
    const std::vector<Case> cases = {
        {"--headless --frames 5 --data-dir " + bad, "", "cannot use the data folder"},
        {"--headless --frames 5", "HIVELARK_DATA_DIR=" + bad, "cannot use the data folder"},
        {"--headless --frames 5 --screenshot " + bad + ".png" + data, "", "cannot write the screenshot"},
        {"--headless --frames 5 --screenshot " + _dir.string() + data, "", "cannot write the screenshot"},
        {"--headless --frames 1 --set window.width" + data, "", "--set"},
        {"--headless --frames 1 --set window.width=abc" + data, "", "--set"},
        {"--headless --level 1" + data, "", "--mode"},
        {"--headless --frames 0x10" + data, "", "--frames"},
        {"--headless --seconds 0x10" + data, "", "--seconds"},
        {"--headless --seconds inf" + data, "", "--seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.env);
        ProgramRun r = RunHivelark(c.args, Home() + c.env);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(_dir / "home/xdg")) << "a bad data folder never falls back to the default";
}

TEST_F(BadStartTest, MissingOrBrokenContentStopsWithTheFolderOrTheFileAndPlace) {
    const fs::path content = _dir / "content";
    fs::create_directories(content);
    const std::string data = " --data-dir " + (_dir / "data").string();
    struct Case {
        std::string settings;  // empty: no settings file at all
        std::string message;
    };
    // The rows get further one by one. 1e400 is beyond the largest double, about 1.8e308, and its
    // first digit is the 18th character of the line. The last row has valid settings, so loading
    // goes on to the next file and stops there.
    const std::vector<Case> cases = {
        {"", (content / "settings.json").string()},
        {R"({"values": {"a": 1e400}})", "line 1, column 18"},
        {R"({"values": {"a": 1}, "secret": 3})", "\"secret\""},
        {R"({"values": {"window.width": 540}})", "scenes/boot.json: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Clears the file of the previous row, so that a row without settings really has none;
        // removing a file that does not exist is no error.
        fs::remove(content / "settings.json");
        if (!c.settings.empty()) std::ofstream(content / "settings.json") << c.settings;
        ProgramRun r = RunHivelark("--headless --frames 30" + data, "HIVELARK_CONTENT_DIR=" + content.string());
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(BadStartTest, MissingFontsAreAnErrorNamingThemAndTheGamePlaysOn) {
    // The shipped content, less its fonts folder.
    const fs::path shipped = HIVELARK_SOURCE_DIR "/content";
    const fs::path content = _dir / "content";
    fs::create_directories(content);
    // Linking entry by entry leaves out just the fonts, and new content folders are picked up
    // without a change here.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "fonts")
            fs::create_symlink(entry.path(), content / entry.path().filename());
    const fs::path picture = _dir / "menu.png";
    ProgramRun r = RunHivelark("--headless --frames 90 --screenshot " + picture.string() +
                                   " --data-dir " + (_dir / "data").string(),
                               "HIVELARK_CONTENT_DIR=" + content.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(picture));
    // The menu's texts are bold.
    const std::string named = "cannot open the font " + (content / "fonts" / "DejaVuSans-Bold.ttf").string();
    const auto first = r.err.find(named);
    EXPECT_NE(first, std::string::npos) << r.err;
    // Looks for a second copy after the first. If the first was not found, npos + 1 wraps to 0 and
    // this search finds nothing either, so only the check above fails.
    EXPECT_EQ(r.err.find(named, first + 1), std::string::npos)
        << "one error per font, not one per text: " << r.err;
}

TEST_F(BadStartTest, TextThatIsNotUtf8NeverAbortsTheHelp) {
    // In shells that know this quoting, $'\xff' becomes the single byte 0xFF, which never occurs
    // in valid UTF-8.
    ProgramRun r = RunHivelark("--help --set store.flavour=$'\\xff'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("store.flavour"), std::string::npos);
}

TEST_F(BadStartTest, TheReadmeStrokeWinsLevelOne) {
    std::ifstream readme(HIVELARK_SOURCE_DIR "/README.md");
    std::string text((std::istreambuf_iterator<char>(readme)), {});
    const auto at = text.find("--mode Combo --level 1");
    ASSERT_NE(at, std::string::npos);
    // The 10 is the length of the searched text: 8 for --stroke, a space and the opening quote.
    // The search starts at the level's options, so in the README the stroke has to come after
    // them.
    const auto from = text.find("--stroke \"", at) + 10;
    const std::string stroke = text.substr(from, text.find('"', from) - from);
    ProgramRun r = RunHivelark("--headless --mode Combo --level 1 --stroke \"" + stroke +
                               "\" --seconds 12 --report --data-dir " + (_dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.err;
    // Matches the report as raw text, so it relies on there being no space after the colon.
    EXPECT_NE(r.out.find("\"outcome\":\"won\""), std::string::npos) << r.out;
}

}  // namespace
