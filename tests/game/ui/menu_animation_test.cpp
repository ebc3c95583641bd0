// Dialog pop-in / pop-out: real-time motions of 0.125 s with back-out / back-in easing.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/AnimateButton.h"
#include "game/ui/AnimateLoadingDots.h"
#include "game/ui/MenuAnimationManager.h"

namespace hl {
namespace {

// These tests run the dialog motions, the breathing button and the loading dots by stepping the
// engine in fixed frames of 1/60 s and reading the resulting scale, text and active flags. The
// dialog tests share a panel with a card inside it: MenuAnimationManager scales the card, while
// the panel is the object shown or hidden. Most cases set the time scale to 0 first, so a motion
// that still advances must be running on real time. Frame counts are chosen to land just before or
// just after a motion's end.
constexpr double kFrame = 1.0 / 60;

class MenuAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        _panel = GameObject::Create("Panel");
        _panel->AddComponent<Canvas>();
        GameObject* card = GameObject::Create("Background");
        card->transform()->SetParent(_panel->transform(), false);
        _card = card->AddComponent<RectTransform>();
    }
    void TearDown() override { ResetEngineState(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    // Reads x alone to stand for the whole scale; the first test also checks z.
    float Scale() const { return _card->transform()->localScale().x; }

    GameObject* _panel = nullptr;
    RectTransform* _card = nullptr;
};

TEST_F(MenuAnimationTest, InShowsPanelAndGrowsFromHalfWithBackOutOnRealTime) {
    // Hidden first, so the active check below shows that the opening call itself switches the
    // panel on.
    _panel->SetActive(false);
    TweenPtr tween = MenuAnimationManager::AnimateGameMenuIn(_card, _panel);
    ASSERT_TRUE(tween);
    EXPECT_TRUE(_panel->activeSelf());
    // No frame has run yet, so the start scale of 0.5 has to be set by the call and not by the
    // first tween update.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FLOAT_EQ(_card->transform()->localScale().z, 0.5f);
    EXPECT_EQ(tween->ease(), Ease::OutBack);
    EXPECT_TRUE(tween->isIndependentUpdate());
    EXPECT_DOUBLE_EQ(tween->Duration(false), 0.125);
}

TEST_F(MenuAnimationTest, InRunsWhilePausedAndOvershootsBeforeSettling) {
    Time::SetTimeScale(0);  // a dialog opened during a pause
    _panel->SetActive(false);
    MenuAnimationManager::AnimateGameMenuIn(_card, _panel);
    float peak = 0;
    // Seven frames give 0.117 s, still short of 0.125 s; the eighth passes the end, so the last
    // scale read is the settled one.
    for (int i = 0; i < 8; ++i) {  // 8 frames = 0.133 s of real time
        RunEngineFrame(kFrame);
        peak = std::max(peak, Scale());
    }
    EXPECT_GT(peak, 1.0f);  // back-out passes the target before coming back
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(_panel->activeSelf());
}

TEST_F(MenuAnimationTest, OutShrinksWithBackInThenHidesAfterTheMotion) {
    TweenPtr tween = MenuAnimationManager::AnimateGameMenuOut(_card, _panel);
    ASSERT_TRUE(tween);
    EXPECT_EQ(tween->ease(), Ease::InBack);
    EXPECT_TRUE(tween->isIndependentUpdate());
    EXPECT_DOUBLE_EQ(tween->Duration(false), 0.125);

    Time::SetTimeScale(0);
    // 2 frames are 0.033 s, early enough to catch the scale above 1.
    Frames(2);
    EXPECT_GT(Scale(), 1.0f);  // back-in first pulls away from the target
    Frames(4);                 // 0.1 s: still shrinking, still shown
    EXPECT_TRUE(_panel->activeSelf());
    EXPECT_LT(Scale(), 1.0f);
    // 8 frames in all, 0.133 s. Hiding must wait for this point, or the dialog would vanish in the
    // middle of its motion.
    Frames(2);  // past 0.125 s
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(_panel->activeSelf());
}

TEST_F(MenuAnimationTest, OutOnHiddenPanelOnlyShrinksTheCard) {
    _panel->SetActive(false);
    MenuAnimationManager::AnimateGameMenuOut(_card, _panel);
    Frames(10);
    EXPECT_FALSE(_panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(MenuAnimationTest, ReopeningDuringTheCloseKeepsThePanelOpen) {
    MenuAnimationManager::AnimateGameMenuOut(_card, _panel);
    // The close is 0.05 s in, with 0.075 s left before it would hide the panel.
    Frames(3);
    MenuAnimationManager::AnimateGameMenuIn(_card, _panel);
    // 12 frames are 0.2 s, longer than the rest of the close and the whole opening. A close left
    // running would have hidden the panel by now or left the card at 0.5.
    Frames(12);
    EXPECT_TRUE(_panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(MenuAnimationTest, BreathingButtonLoopsOnRealTimeAndRestartsFromSmallWithoutStacking) {
    GameObject* button = GameObject::Create("Breathing");
    auto* breath = button->AddComponent<AnimateButton>();
    ASSERT_TRUE(breath->sequence());
    Time::SetTimeScale(0);
    Frames(30);  // 0.5 s: at the big end
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 1e-3f);
    Frames(29);  // just before 1 s: almost at the small end
    EXPECT_NEAR(button->transform()->localScale().x, 0.95f, 5e-3f);
    // 75 frames in all, 1.25 s, which is partway through a cycle. The 0.95 read after reactivation
    // therefore comes from a restart.
    Frames(16);

    // Keeping the handle lets the old loop be queried after deactivation and compared with its
    // successor.
    TweenPtr first = breath->sequence();
    button->SetActive(false);
    EXPECT_FALSE(first->IsActive()) << "the loop dies with the activation";
    button->SetActive(true);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.95f);
    EXPECT_NE(breath->sequence(), first);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "one loop only";
    Frames(30);
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 1e-3f);
}

TEST_F(MenuAnimationTest, LoadingDotsCountUpOncePerRealSecondAndRestartAtOne) {
    // The shipped loading canvases carry the dotted "Loading" text.
    ASSERT_TRUE(SpawnSceneContent("scenes/game_hud.json"));
    // The search includes inactive objects, because the canvas is switched on only a few lines
    // below.
    AnimateLoadingDots* dots = FindObjectOfType<AnimateLoadingDots>(true);
    ASSERT_TRUE(dots);
    Text* text = dots->GetComponent<Text>();
    dots->gameObject()->transform()->parent()->gameObject()->SetActive(true);  // show the canvas
    Time::SetTimeScale(0);
    // The first entry is read before any frame runs, so activation alone must already have set one
    // dot.
    std::vector<std::string> seen{text->text()};
    for (int second = 1; second <= 3; ++second) {
        Frames(60);
        seen.push_back(text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading."}));

    GameObject* canvas = dots->gameObject()->transform()->parent()->gameObject();
    // A fourth second moves the text on to two dots, so the single dot expected below can only
    // come from the restart.
    Frames(60);
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_EQ(text->text(), "Loading.");
}

}  // namespace
}  // namespace hl
