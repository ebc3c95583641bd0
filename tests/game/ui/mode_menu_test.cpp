// The mode menu: button i enters mode i with its level list and reports it; boot reaches the
// menu headless.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/UIMenuSceneModel.h"
#include "game/ui/UIMenuScenePresenter.h"
#include "game/ui/ComingSoonBadge.h"
#include "game/core/GameThemeLevels.h"
#include "engine/ui/Text.h"

namespace hl {
namespace {

// These tests press the buttons of the mode menu and check which mode the game manager holds,
// which analytics events went out and whether scene 2 became active. The fixture spawns the
// shipped boot and menu content over a stub game scene, then runs one frame so that the presenter
// starts and wires its buttons. Analytics and the store name come in through the GameSeams hooks,
// which the tests fill with recorders. The end-to-end case uses the registered game scenes and a
// headless runner instead of the fixture.
constexpr double kFrame = 1.0 / 60;

// Flattens each event to one string, so that a whole event is compared at once.
struct Reports {
    std::vector<std::string> mobile;   // "event|param|value"
    std::vector<std::string> tracker;  // "event|key=value"
};

// The recorders hold reports by reference, so it must outlive every event sent before the seams
// are reset or replaced. The store name is copied into its hook. With store "google", mode Combo
// arrives as "Combo_mode_played_google|mode|Combo".
void ConnectAnalytics(Reports& reports, const std::string& store) {
    GameSeams::storeName = [store] { return store; };
    GameSeams::logMobileAnalyticsEvent = [&reports](const std::string& name, const std::string& p,
                                                    const std::string& v) {
        reports.mobile.push_back(name + "|" + p + "|" + v);
    };
    GameSeams::trackAnalyticsEvent = [&reports](const AnalyticsProperties& props,
                                                const std::string& name) {
        std::string line = name;
        for (const auto& [k, v] : props) line += "|" + k + "=" + v;
        reports.tracker.push_back(line);
    };
}

class ModeMenuTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        GameSeams::Reset();
        ResetEngineState();
    }
    // Rebuilds everything from nothing, and can be called again in the middle of a test. The
    // resets come first, so scene 2 has to be registered again afterwards; boot content is spawned
    // before the menu so that the game manager exists when the presenter starts. Pointers taken
    // before a call are stale after it.
    void Fresh() {
        ResetEngineState();
        GameSeams::Reset();
        // A stub with a single marker object is enough, because the tests look only at the active
        // build index.
        SceneManager::RegisterScene(2, "Game", [](Scene&) { GameObject::Create("GameMarker"); });
        ASSERT_TRUE(SpawnSceneContent("scenes/boot.json"));
        ASSERT_TRUE(SpawnSceneContent("scenes/menu_ui.json"));
        RunEngineFrame(kFrame);  // Start
        _gameManager = GameManager::Instance();
        _presenter = FindObjectOfType<UIMenuScenePresenter>();
        ASSERT_TRUE(_gameManager && _presenter);
    }
    GameManager* _gameManager = nullptr;
    UIMenuScenePresenter* _presenter = nullptr;
};

TEST_F(ModeMenuTest, ButtonIChoosesModeIAndItsLevelListAndEntersTheGameScene) {
    const char* names[] = {"Combo",     "Couple", "Wasp",     "Bomb",
                           "Crocodile", "Spider", "QueenBee", "Beetle"};
    for (int i = 0; i < 8; ++i) {
        // Each mode gets its own menu, since a press in the previous pass has already left for
        // scene 2.
        Fresh();
        Reports reports;
        ConnectAnalytics(reports, "google");
        // Fresh has already run Start once, before the recorders were connected. This second run
        // also lets the listener count below show that wiring does not stack.
        _presenter->Start();  // picks up the store of this case
        ASSERT_EQ(_presenter->arrayOfButtons().size(), 8u);
        Button* button = _presenter->arrayOfButtons()[i].Get();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->onClick().ListenerCount(), 1u) << "exactly one listener";
        if (_presenter->IsComingSoon(i)) continue;  // see ModesWithoutLevelsAreComingSoon
        button->Press();
        EXPECT_EQ(_gameManager->GameMode(), static_cast<GameMode>(i)) << names[i];
        EXPECT_EQ(_gameManager->ActivatedGameTheme(), _gameManager->ArrayOfGameThemes()[i]);
        // One press must give exactly one event on each of the two channels.
        ASSERT_EQ(reports.mobile.size(), 1u);
        EXPECT_EQ(reports.mobile[0],
                  std::string(names[i]) + "_mode_played_google|mode|" + names[i]);
        ASSERT_EQ(reports.tracker.size(), 1u);
        EXPECT_EQ(reports.tracker[0], "hivelark_NumberModesPlayed_Production_google|modes_played=" +
                                          std::string(names[i]));
        // The scene change may take several frames, so this waits up to 30 of them, 0.5 s, and
        // stops as soon as scene 2 is active.
        for (int f = 0; f < 30 && SceneManager::GetActiveScene()->buildIndex() != 2; ++f)
            RunEngineFrame(kFrame);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2) << names[i];
    }
}

// A mode whose level list is empty shows "Coming soon" and its button starts nothing; once the
// list has levels the same button enters the mode.
TEST_F(ModeMenuTest, ModesWithoutLevelsAreComingSoon) {
    // A copy taken from the fixture's manager. It outlasts the engine reset in each pass and is
    // handed to the new manager with entry 3 replaced.
    auto themes = _gameManager->ArrayOfGameThemes();
    ASSERT_EQ(themes.size(), 8u);
    for (bool hasLevels : {false, true}) {
        SCOPED_TRACE(hasLevels ? "with levels" : "empty list");
        // The menu starts with Bomb's list empty or filled.
        ResetEngineState();
        GameSeams::Reset();
        SceneManager::RegisterScene(2, "Game", [](Scene&) { GameObject::Create("GameMarker"); });
        // Boot and menu are spawned separately here, unlike in Fresh, because the changed level
        // lists must be in place before the presenter starts.
        ASSERT_TRUE(SpawnSceneContent("scenes/boot.json"));
        _gameManager = GameManager::Instance();
        ASSERT_TRUE(_gameManager);
        Json json = {{"listOfLevels", Json::array()}, {"arrayOfAssetLevels", Json::array()}};
        // One entry in arrayOfAssetLevels is enough to open the mode; listOfLevels stays empty in
        // both passes.
        if (hasLevels) json["arrayOfAssetLevels"].push_back("levels/combo/S_Level1.json");
        themes[3] = GameThemeLevels::FromJson(json, "themes/bomb.json");
        _gameManager->SetArrayOfGameThemes(themes);
        Reports reports;
        ConnectAnalytics(reports, "google");
        ASSERT_TRUE(SpawnSceneContent("scenes/menu_ui.json"));
        RunEngineFrame(kFrame);  // Start
        _presenter = FindObjectOfType<UIMenuScenePresenter>();
        ASSERT_TRUE(_presenter);
        Button* button = _presenter->arrayOfButtons()[3].Get();
        EXPECT_EQ(_presenter->IsComingSoon(3), !hasLevels);
        EXPECT_EQ(IsShowingComingSoon(button), !hasLevels);
        EXPECT_EQ(button->IsInteractable(), hasLevels);
        // Looks through the button's direct children only. The badge is required in the empty pass
        // and left unchecked in the other.
        GameObject* badge = nullptr;
        for (Transform* child : button->transform()->children())
            if (child->gameObject()->name() == "Coming Soon") badge = child->gameObject();
        if (!hasLevels) {
            ASSERT_TRUE(badge);
            auto* label = badge->GetComponentInChildren<Text>();
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), "Coming soon");
        }
        // In the empty pass the mode must still equal this value after both attempts.
        GameMode before = _gameManager->GameMode();
        // With levels present, this press and the direct call below both ask for the mode, so the
        // report check asks only whether anything was sent, not how often.
        button->Press();
        _presenter->OnModeButtonClicked(3);  // even a direct call starts no round
        // Runs all 30 frames without an early exit, so that an unwanted scene change would have
        // time to show.
        for (int f = 0; f < 30; ++f) RunEngineFrame(kFrame);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex() == 2, hasLevels);
        EXPECT_EQ(_gameManager->GameMode(), hasLevels ? GameMode::Bomb : before);
        EXPECT_EQ(reports.mobile.empty(), !hasLevels) << "nothing is reported for a mode not built";
    }
}

TEST_F(ModeMenuTest, EventNamesCarryTheStoreFlavour) {
    Reports reports;
    ConnectAnalytics(reports, "amazon");
    // The fixture's own Start ran before this store name was set, so the presenter has to start
    // again to use it.
    _presenter->Start();
    _presenter->arrayOfButtons()[1].Get()->Press();
    ASSERT_EQ(reports.mobile.size(), 1u);
    EXPECT_EQ(reports.mobile[0], "Couple_mode_played_amazon|mode|Couple");
    EXPECT_EQ(reports.tracker[0],
              "hivelark_NumberModesPlayed_Production_amazon|modes_played=Couple");
}

TEST_F(ModeMenuTest, WithoutAnalyticsTheModeIsStillEntered) {
    // This test connects no recorders: entering a mode must not depend on an event being
    // delivered.
    _presenter->arrayOfButtons()[5].Get()->Press();
    EXPECT_EQ(_gameManager->GameMode(), GameMode::Spider);
    for (int f = 0; f < 30 && SceneManager::GetActiveScene()->buildIndex() != 2; ++f)
        RunEngineFrame(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(ModeMenuTest, WiringTwiceStillLeavesOneListenerPerButton) {
    // Start has wired the buttons once already, so a version that only added listeners would leave
    // two on each.
    _presenter->WireModeButtons();
    for (const auto& button : _presenter->arrayOfButtons())
        EXPECT_EQ(button.Get()->onClick().ListenerCount(), 1u);
}

TEST_F(ModeMenuTest, MenuStartClearsAChosenLevel) {
    _gameManager->SetLevelToEnter(7);                       // e.g. chosen in the level list earlier
    // This adds a second presenter beside the first, which has already started. The frame below
    // runs the new one's Start, and that is what clears the level.
    ASSERT_TRUE(SpawnSceneContent("scenes/menu_ui.json"));  // the menu scene starts again
    RunEngineFrame(kFrame);
    // -1 stands for no chosen level.
    EXPECT_EQ(_gameManager->LevelToEnter(), -1);
}

// The whole path headless: boot scene, automatic load, menu, a mode press, the game scene.
TEST(ModeMenuEndToEnd, BootReachesTheMenuHeadlessAndAModeOpensTheGame) {
    RegisterGameScenes();
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    runner.Boot(kBootSceneIndex);
    // Asks for the active scene on every call, because the scene object changes during the run.
    auto activeIndex = [] { return SceneManager::GetActiveScene()->buildIndex(); };
    // The limit of 120 makes a boot that never reaches the menu fail here instead of hanging.
    ASSERT_TRUE(runner.AdvanceUntil([&] { return activeIndex() == kMenuSceneIndex; }, 120))
        << "boot must open the menu by itself";
    // Looked up only now, since the presenter comes with the menu scene.
    auto* presenter = FindObjectOfType<UIMenuScenePresenter>();
    ASSERT_TRUE(presenter);
    ASSERT_TRUE(GameManager::Instance());
    presenter->arrayOfButtons()[2].Get()->Press();  // Wasp
    ASSERT_TRUE(runner.AdvanceUntil([&] { return activeIndex() == kGameSceneIndex; }, 120));
    EXPECT_EQ(GameManager::Instance()->GameMode(), GameMode::Wasp);
    EXPECT_EQ(GameManager::Instance()->LevelToEnter(), -1);
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

// The presenter going before its buttons (its component alone destroyed) leaves them harmless.
TEST_F(ModeMenuTest, ButtonsOutlivingThePresenterDoNothing) {
    // The handles are copied because the presenter's own list goes away with it. A Ref tests false
    // once its object is gone, so the check below proves the button survived.
    std::vector<Ref<Button>> buttons = _presenter->arrayOfButtons();
    Destroy(_presenter);
    // Lets the destruction take effect before the press.
    RunEngineFrame(kFrame);
    ASSERT_TRUE(buttons[0]);
    GameMode before = _gameManager->GameMode();
    buttons[0].Get()->Press();
    // The same 30 frames in which the other tests see the game scene open.
    for (int f = 0; f < 30; ++f) RunEngineFrame(kFrame);
    EXPECT_NE(SceneManager::GetActiveScene()->buildIndex(), 2);
    EXPECT_EQ(_gameManager->GameMode(), before);
}

}  // namespace
}  // namespace hl
