// The in-game screen: menu, back button and back key all return to the menu's level list; the
// take-screenshot button becomes pressable when the line is finished.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/drawing/LineDrawer.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/UIGameSceneModel.h"
#include "game/ui/UIGameScenePresenter.h"

namespace hl {
namespace {

// Checks the in-game screen on the real boot and HUD content, with a marker object standing in for
// the menu scene. Fresh builds that world and looks up the game manager, presenter and model; the
// tests then press buttons, queue the back key or raise the line event, and read the outcome from
// the game manager, the active scene or the button. One frame is the unit of time: the back key,
// scene changes and destruction need frames to take effect, while presses and raised events act at
// once.
constexpr double kFrame = 1.0 / 60;

enum class Exit { MenuButton, BackButton, BackKey };

class InGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        GameSeams::Reset();
        ResetEngineState();
    }
    // Also called inside a test to start over, which replaces the three pointers; any taken
    // earlier are stale afterwards. The frame runs before the lookups so that the spawned
    // components have started.
    void Fresh() {
        ResetEngineState();
        GameSeams::Reset();
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("MenuMarker"); });
        ASSERT_TRUE(SpawnSceneContent("scenes/boot.json"));
        ASSERT_TRUE(SpawnSceneContent("scenes/game_hud.json"));
        RunEngineFrame(kFrame);
        _gameManager = GameManager::Instance();
        _presenter = FindObjectOfType<UIGameScenePresenter>();
        _model = FindObjectOfType<UIGameSceneModel>();
        ASSERT_TRUE(_gameManager && _presenter && _model);
    }
    // Returns null when no button has the name.
    static Button* ButtonNamed(const char* name) {
        for (Button* b : FindObjectsOfType<Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    static int ActiveIndex() { return SceneManager::GetActiveScene()->buildIndex(); }

    GameManager* _gameManager = nullptr;
    UIGameScenePresenter* _presenter = nullptr;
    UIGameSceneModel* _model = nullptr;
};

TEST_F(InGameScreenTest, MenuButtonBackButtonAndBackKeyAllOpenTheMenuLevelList) {
    for (Exit exit : {Exit::MenuButton, Exit::BackButton, Exit::BackKey}) {
        Fresh();
        // Any level other than -1 will do: it makes the reset to -1 visible.
        _gameManager->SetLevelToEnter(5);
        if (exit == Exit::MenuButton) ButtonNamed("Menu Button")->Press();
        if (exit == Exit::BackButton) ButtonNamed("Back Button")->Press();
        if (exit == Exit::BackKey) Input::QueueBack();
        // Needed for the queued back key, which is handled in a frame; for the two buttons it does
        // no harm.
        RunEngineFrame(kFrame);
        EXPECT_EQ(_gameManager->LevelToEnter(), -1) << static_cast<int>(exit);
        EXPECT_TRUE(_gameManager->IsComingFromGameScene()) << static_cast<int>(exit);
        // Leaving takes some frames, so this waits up to 30 of them, half a second, and stops as
        // soon as the menu is active.
        for (int f = 0; f < 30 && ActiveIndex() != 1; ++f) RunEngineFrame(kFrame);
        EXPECT_EQ(ActiveIndex(), 1) << static_cast<int>(exit);
    }
}

TEST_F(InGameScreenTest, BackKeyDoesNothingWhileTheInterfaceIsSwitchedOff) {
    // The won/lost sequence makes the in-game interface unresponsive.
    FindObjectOfType<CanvasGroup>()->SetInteractable(false);
    Input::QueueBack();
    RunEngineFrame(kFrame);
    // Fresh left the flag false, so a handled back key would show here as true.
    EXPECT_FALSE(_gameManager->IsComingFromGameScene());
}

TEST_F(InGameScreenTest, ScreenshotButtonBecomesPressableWhenTheLineIsFinished) {
    Button* button = _presenter->takeScreenshotButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable()) << "unpressable before the line";
    RunEngineFrame(kFrame);
    EXPECT_FALSE(button->interactable());
    // The listener runs inside Raise, which is why no frame is needed before the check.
    LineDrawer::OnDrawEndedStartRound.Raise();
    EXPECT_TRUE(button->interactable());

    // The model switches the same button directly, in both directions, without another line event.
    _model->EnableOrDisableTakeScreenshotButton(false);  // the capture tool while it works
    EXPECT_FALSE(button->interactable());
    _model->EnableOrDisableTakeScreenshotButton(true);
    EXPECT_TRUE(button->interactable());
}

TEST_F(InGameScreenTest, ADestroyedScreenNoLongerListensToTheLine) {
    Destroy(_presenter->gameObject());
    // Destruction is completed in the frame, so the listeners are counted only after it.
    RunEngineFrame(kFrame);
    // The event is static and outlives the screen. A subscription left behind would call into a
    // destroyed presenter at the next finished line.
    EXPECT_FALSE(LineDrawer::OnDrawEndedStartRound.HasListeners());
}

}  // namespace
}  // namespace hl
