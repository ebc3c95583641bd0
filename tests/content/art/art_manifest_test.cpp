// Checks the committed art set against its manifest: every sprite listed exists, rasterises
// to the listed size with visible pixels, and every pet skin has all poses in both genders.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// Built from a compile-time source path, so the tests read the committed art whatever the working
// directory is.
const std::filesystem::path _constArtDir =
    std::filesystem::path(HIVELARK_SOURCE_DIR) / "content" / "art";

// The names the game loads; the manifest must offer exactly these.
const std::vector<std::string> _constSkins = {"doge",  "panda", "frog", "bear",  "zombie",
                                              "chick", "dog",   "pig",  "tiger", "cat"};
// Gender and pose names are parts of the pet file names: skin "doge", gender "male" and pose
// "idle" give pets/doge_male_idle.svg.
const std::vector<std::string> _constGenders = {"male", "female"};
// The order matters, because the manifest's own pose list is compared with this one element by
// element.
const std::vector<std::string> _constPoses = {
    "idle", "hurt", "stung", "bomb", "sad", "love", "celebrate1", "celebrate2", "celebrate3"};

// A missing file gives a null value, and broken JSON gives a discarded value instead of an
// exception. Neither is an object, so SetUp catches both with one check.
nlohmann::json LoadManifest() {
    std::ifstream in(_constArtDir / "manifest.json");
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

class ArtManifestTest : public ::testing::Test {
protected:
    // A fatal failure here stops the test body from running, so the tests can use
    // _manifest.at("groups") without checking again.
    void SetUp() override {
        _manifest = LoadManifest();
        ASSERT_TRUE(_manifest.is_object()) << "content/art/manifest.json is missing or broken";
        ASSERT_TRUE(_manifest.contains("groups"));
    }

    // Flattens the groups into one list of copies. The group name is dropped, so a sprite is
    // identified afterwards by its path alone.
    std::vector<nlohmann::json> Entries() const {
        std::vector<nlohmann::json> all;
        for (const auto& [group, entries] : _manifest.at("groups").items()) {
            for (const auto& entry : entries) all.push_back(entry);
        }
        return all;
    }

    nlohmann::json _manifest;
};

// Fraction of pixels that are not fully transparent.
double CoveredFraction(SDL_Surface* surface) {
    // In RGBA32 the bytes lie in the order red, green, blue, alpha on any byte order, which is why
    // alpha can be read at offset 3 of each pixel. The converted copy is freed here; the caller
    // keeps its own surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0.0;
    long covered = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, not by width times 4, because SDL may pad the end of a row.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) ++covered;
        }
    }
    SDL_UnlockSurface(rgba);
    // A 4 by 4 image with 2 visible pixels gives 2 / 16 = 0.125.
    double fraction = double(covered) / (double(rgba->w) * rgba->h);
    SDL_FreeSurface(rgba);
    return fraction;
}

TEST_F(ArtManifestTest, EverySpriteExistsAndRasterisesAtItsListedSize) {
    auto entries = Entries();
    // A lower bound on the total, so a truncated or nearly empty manifest cannot pass by giving
    // the loop little to check.
    ASSERT_GT(entries.size(), 200u);
    std::set<std::string> paths;
    for (const auto& entry : entries) {
        const std::string path = entry.at("path");
        SCOPED_TRACE(path);
        // insert reports false in second when the path is already in the set, which exposes
        // duplicates even across groups.
        EXPECT_TRUE(paths.insert(path).second) << "listed twice";
        const auto file = _constArtDir / path;
        ASSERT_TRUE(std::filesystem::exists(file));

        const int width = entry.at("size")[0];
        const int height = entry.at("size")[1];
        // The scale is 100 pixels to one world unit: a sprite 256 pixels wide must list a world
        // width of 2.56.
        EXPECT_NEAR(entry.at("worldSize")[0].get<double>(), width / 100.0, 1e-6);
        EXPECT_NEAR(entry.at("worldSize")[1].get<double>(), height / 100.0, 1e-6);
        for (int i = 0; i < 2; ++i) {
            // Pivots are fractions of the sprite's size, not pixels, so both coordinates must lie
            // between 0 and 1.
            const double pivot = entry.at("pivot")[i];
            EXPECT_GE(pivot, 0.0);
            EXPECT_LE(pivot, 1.0);
        }

        SDL_Surface* surface = IMG_Load(file.string().c_str());
        // Fatal, because the checks below read through the surface pointer.
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_EQ(surface->w, width);
        EXPECT_EQ(surface->h, height);
        EXPECT_GT(CoveredFraction(surface), 0.0) << "fully transparent";
        SDL_FreeSurface(surface);
    }
}

// The reverse of the test above: that one goes from manifest to disk, this one from disk to
// manifest, so a drawing added without an entry is noticed.
TEST_F(ArtManifestTest, NoSvgFileIsLeftOutOfTheManifest) {
    std::set<std::string> listed;
    for (const auto& entry : Entries()) listed.insert(entry.at("path").get<std::string>());
    for (const auto& file : std::filesystem::recursive_directory_iterator(_constArtDir)) {
        if (file.path().extension() != ".svg") continue;
        // generic_string uses forward slashes on every platform, the form in which the manifest
        // writes its paths.
        auto rel = std::filesystem::relative(file.path(), _constArtDir).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }
}

TEST_F(ArtManifestTest, EverySkinHasEveryPoseForBothGendersOnOneCanvas) {
    std::map<std::string, nlohmann::json> pets;
    for (const auto& entry : _manifest.at("groups").at("pets")) {
        pets[entry.at("path").get<std::string>()] = entry;
    }
    for (const auto& skin : _constSkins) {
        for (const auto& gender : _constGenders) {
            const auto idle = "pets/" + skin + "_" + gender + "_idle.svg";
            // The idle pose is the reference for the other poses. It has to be known to exist
            // first, since pets[idle] on a missing key would insert a null entry.
            ASSERT_TRUE(pets.count(idle)) << idle;
            for (const auto& pose : _constPoses) {
                const auto path = "pets/" + skin + "_" + gender + "_" + pose + ".svg";
                ASSERT_TRUE(pets.count(path)) << path << " is missing";
                // Equal size and pivot let one pose replace another without the pet jumping or
                // changing scale. The loops cover 10 skins, 2 genders and 9 poses, 180 files.
                EXPECT_EQ(pets[path].at("size"), pets[idle].at("size")) << path;
                EXPECT_EQ(pets[path].at("pivot"), pets[idle].at("pivot")) << path;
            }
        }
    }
    // Vectors compare in order, so a reordered list fails as well as a missing or extra name.
    EXPECT_EQ(_manifest.at("skins").get<std::vector<std::string>>(), _constSkins);
    EXPECT_EQ(_manifest.at("poses").get<std::vector<std::string>>(), _constPoses);
}

TEST_F(ArtManifestTest, PetSlotsNameExistingGendersAndPosesInOrder) {
    const auto& slots = _manifest.at("petSlots");
    // The mode-completed panel reads slots 2, 3 and 4, so at least five are needed.
    ASSERT_GE(slots.size(), 5u);
    std::set<std::string> genders(_constGenders.begin(), _constGenders.end());
    std::set<std::string> poses(_constPoses.begin(), _constPoses.end());
    for (size_t i = 0; i < slots.size(); ++i) {
        // Each slot number must equal its position in the array, so looking a slot up by index
        // finds the slot of that number.
        EXPECT_EQ(slots[i].at("slot").get<size_t>(), i);
        EXPECT_TRUE(genders.count(slots[i].at("gender").get<std::string>()));
        EXPECT_TRUE(poses.count(slots[i].at("pose").get<std::string>()));
    }
    // The Couple picture shows slots 2 and 3 side by side: the pet and its partner.
    EXPECT_NE(slots[2].at("gender"), slots[3].at("gender"));
}

}  // namespace
