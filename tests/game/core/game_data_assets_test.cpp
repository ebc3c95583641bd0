// Level lists, level extras and the store flavour, read from content files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "game/core/GameManager.h"
#include "game/core/GameThemeLevels.h"
#include "game/core/LevelData.h"
#include "game/core/PublishedStore.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Points the content folder at a scratch folder for the test.
class GameDataAssetsTest : public ::testing::Test {
protected:
    // The caches are emptied after the variable is set, so that nothing loaded earlier from
    // another folder is handed out under the same address.
    void SetUp() override {
        ResetEngineState();
        fs::create_directories(_dir / "themes");
        fs::create_directories(_dir / "stores");
        setenv("HIVELARK_CONTENT_DIR", _dir.c_str(), 1);
        GameThemeLevels::ReleaseCache();
        PublishedStore::ReleaseCache();
    }
    // Undoes SetUp in full: the variable and the caches are process-wide, and an entry kept from
    // here would outlive the scratch folder it was read from.
    void TearDown() override {
        unsetenv("HIVELARK_CONTENT_DIR");
        GameThemeLevels::ReleaseCache();
        PublishedStore::ReleaseCache();
        ContentLoader::ReleaseAll();
        ResetEngineState();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next Load. Writing to the same address again replaces the old text.
    void Write(const std::string& address, const std::string& text) {
        std::ofstream(_dir / address) << text;
    }

    test::TempFolder _folder{"game-data-assets"};
    // Initialised from _folder, so it must stay declared after it.
    fs::path _dir = _folder.Path();
};

TEST_F(GameDataAssetsTest, ThemeListsItsLevelsInPlayOrderAndKeepsItsIdentity) {
    Write("themes/combo.json",
          R"({"listOfLevels": ["S_Level1", "S_Level2", "S_Level3"],
              "arrayOfAssetLevels": ["levels/combo/S_Level1.json", "levels/combo/S_Level2.json",
                                     "levels/combo/S_Level3.json"]})");
    std::string error;
    GameThemeLevelsPtr theme = GameThemeLevels::Load("themes/combo.json", &error);
    ASSERT_TRUE(theme) << error;
    EXPECT_EQ(theme->LevelCount(), 3);
    // Level k is entry k - 1.
    EXPECT_EQ(theme->arrayOfAssetLevels[2 - 1], "levels/combo/S_Level2.json");
    EXPECT_EQ(theme->listOfLevels.size(), 3u);
    EXPECT_EQ(GameThemeLevels::Load("themes/combo.json"), theme);  // same asset, same object
}

TEST_F(GameDataAssetsTest, BrokenThemeFilesAreRefusedWithTheirPlace) {
    // expected is a fragment of the error, not the whole message. A place is given as a path with
    // entries counted from 0, so the stray 3 in the second row is reported at
    // /arrayOfAssetLevels/1.
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"arrayOfAssetLevels": "levels/a.json"})", "/arrayOfAssetLevels"},
        {R"({"arrayOfAssetLevels": ["levels/a.json", 3]})", "/arrayOfAssetLevels/1"},
        {R"({"levels": []})", "unknown key \"levels\""},
        {R"([1, 2])", "expected an object"},
        {R"({"arrayOfAssetLevels": [)", "syntax error"},
    };
    for (const Case& c : cases) {
        // Each row reuses one address, so the cache is emptied to make sure that the new text is
        // read and not an earlier result.
        GameThemeLevels::ReleaseCache();
        Write("themes/bad.json", c.text);
        std::string error;
        EXPECT_FALSE(GameThemeLevels::Load("themes/bad.json", &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The message must name the file as well as the place in it, since a theme can be loaded
        // from within another file, as the boot template below does.
        EXPECT_NE(error.find("themes/bad.json"), std::string::npos) << error;
    }
    std::string error;
    // A missing file gives a null result and a message, just as a broken one does, and no
    // exception.
    EXPECT_FALSE(GameThemeLevels::Load("themes/missing.json", &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
}

TEST_F(GameDataAssetsTest, GameManagerReadsItsThemeArraysAsAddresses) {
    Write("themes/combo.json", R"({"arrayOfAssetLevels": ["levels/combo/S_Level1.json"]})");
    Write("themes/couple.json", R"({"arrayOfAssetLevels": ["levels/couple/C_Level1.json"]})");
    Write("themes/spring.json", R"({"arrayOfAssetLevels": []})");
    // The component's fields hold addresses in the file and loaded themes in the object. The three
    // theme files must therefore be written before the template is built.
    Json boot = Json::parse(R"({"name": "GameManager", "components": [{"type": "GameManager",
        "_arrayOfGameThemes": ["themes/combo.json", "themes/couple.json"],
        "_arrayOfTestingThemes": ["themes/spring.json"]}]})");
    std::string error;
    GameObject* manager = ContentLoader::BuildTemplate(boot, "boot.json", &error);
    ASSERT_TRUE(manager) << error;
    GameManager* gm = manager->GetComponent<GameManager>();
    ASSERT_EQ(gm->ArrayOfGameThemes().size(), 2u);
    // Comparing pointers shows that the component and a direct Load share one cached theme, not
    // two equal copies.
    EXPECT_EQ(gm->ArrayOfGameThemes()[1], GameThemeLevels::Load("themes/couple.json"));
    ASSERT_EQ(gm->ArrayOfTestingThemes().size(), 1u);
    // An empty list is a valid theme with no levels, unlike the malformed files refused above.
    EXPECT_EQ(gm->ArrayOfTestingThemes()[0]->LevelCount(), 0);

    // One theme that cannot be loaded makes the whole template fail. The error names the theme's
    // address, although the template being built is boot.json.
    Json bad = Json::parse(R"({"components": [{"type": "GameManager",
        "_arrayOfGameThemes": ["themes/nowhere.json"]}]})");
    EXPECT_FALSE(ContentLoader::BuildTemplate(bad, "boot.json", &error));
    EXPECT_NE(error.find("themes/nowhere.json"), std::string::npos) << error;
}

TEST_F(GameDataAssetsTest, LevelDataDefaultsToNoExtras) {
    // The first child sets no flag and the second sets all three, so one template shows both the
    // defaults and the reading of each key. GetChild below relies on this order.
    Json level = Json::parse(R"({"name": "S_Level1", "children": [
        {"name": "Data", "tag": "LevelData", "components": [{"type": "LevelData"}]},
        {"name": "Data2", "tag": "LevelData", "components": [{"type": "LevelData",
            "_queenBeeIncluded": true, "_waspIncluded": true, "_inLoveIncluded": true}]}]})");
    std::string error;
    GameObject* root = ContentLoader::BuildTemplate(level, "levels/test.json", &error);
    ASSERT_TRUE(root) << error;
    auto* plain = root->transform()->GetChild(0)->gameObject()->GetComponent<LevelData>();
    EXPECT_FALSE(plain->QueenBeeIncluded());
    EXPECT_FALSE(plain->WaspIncluded());
    EXPECT_FALSE(plain->InLoveIncluded());
    auto* full = root->transform()->GetChild(1)->gameObject()->GetComponent<LevelData>();
    EXPECT_TRUE(full->QueenBeeIncluded());
    EXPECT_TRUE(full->WaspIncluded());
    EXPECT_TRUE(full->InLoveIncluded());
}

TEST_F(GameDataAssetsTest, PublishedStoreNamesTheFlavourExactly) {
    Write("stores/amazon.json", R"({"storeName": "amazon"})");
    // A number where text is required is refused, not converted to "3".
    Write("stores/bad.json", R"({"storeName": 3})");
    std::string error;
    PublishedStorePtr store = PublishedStore::Load("stores/amazon.json", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->storeName, "amazon");
    // The same address gives the same object again, as with themes; the error argument may be left
    // out.
    EXPECT_EQ(PublishedStore::Load("stores/amazon.json"), store);
    EXPECT_FALSE(PublishedStore::Load("stores/bad.json", &error));
    EXPECT_NE(error.find("storeName"), std::string::npos);
}

}  // namespace
}  // namespace hl
