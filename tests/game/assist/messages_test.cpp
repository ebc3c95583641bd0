// On-screen notices: the 1.5 s toast on real time, a second notice that only swaps the text,
// paused play, and scene changes that hide a notice.
#include <gtest/gtest.h>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assist/MessageOnScreenManager.h"
#include "game/core/GameSeams.h"
#include "game/scenes/SceneContent.h"

namespace hl {
namespace {

constexpr double kFrame = 1.0 / 60;

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        // Registered before the boot content is spawned, because the boot's loader goes on to this
        // scene during the 60 frames below. The scene-change test loads it again.
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("Menu"); });
        ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));
        Frames(60);  // the boot's own loader has moved on to the menu scene
        _messages = MessageOnScreenManager::Instance();
        ASSERT_NE(_messages, nullptr);
    }
    void TearDown() override {
        // Some tests stop time, so the scale is put back to 1 for those that follow.
        Time::SetTimeScale(1);
        Tweens::KillAll(false);
        ResetEngineState();
        GameSeams::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, as the cast alone would drop a frame when the
    // product falls just short: 0.55 s gives 33 frames.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Finds the text by its object's name; empty when there is no such object.
    std::string ShownText() {
        for (Text* t : FindObjectsOfType<Text>())
            if (t->gameObject()->name() == "Message Text") return t->text();
        return "";
    }
    MessageOnScreenManager* _messages = nullptr;
};

TEST_F(MessagesTest, ANoticeDriftsUpFadesAndHidesAfterOneAndAHalfSeconds) {
    _messages->ChangeTextMessage("Thanks for your review!");
    EXPECT_TRUE(_messages->IsShowing());
    Seconds(0.5);
    EXPECT_EQ(ShownText(), "Thanks for your review!");
    // Now 1.05 s in. The next step ends at 1.55 s, just past the 1.5 s life of a notice.
    Seconds(0.55);  // the drift is over, the fade-out runs
    EXPECT_TRUE(_messages->IsShowing());
    Seconds(0.5);
    EXPECT_FALSE(_messages->IsShowing());
}

TEST_F(MessagesTest, ASecondNoticeSwapsTheTextAndTheFirstTimingHolds) {
    _messages->ChangeTextMessage("first");
    Seconds(0.3);
    _messages->ChangeTextMessage("second");
    EXPECT_EQ(ShownText(), "second");
    Seconds(1.1);  // 1.4 s after the first call
    EXPECT_TRUE(_messages->IsShowing());
    // 1.6 s after the first call but only 1.3 s after the second. Had the second notice restarted
    // the timing, it would still be showing.
    Seconds(0.2);
    EXPECT_FALSE(_messages->IsShowing());
}

TEST_F(MessagesTest, ANoticeWhilePausedStillPlaysAndHides) {
    // No scaled time passes from here on, so a notice timed by it would never hide.
    Time::SetTimeScale(0);
    _messages->ChangeTextMessage("Please connect to an internet connection\nand try again.");
    Seconds(1.0);
    EXPECT_TRUE(_messages->IsShowing());
    Seconds(0.6);
    EXPECT_FALSE(_messages->IsShowing());
}

TEST_F(MessagesTest, ASceneChangeHidesTheNoticeAndTheNextOneRunsItsFullTime) {
    _messages->ChangeTextMessage("leaving");
    Seconds(1.2);  // fading out
    SceneManager::LoadScene(1);
    // The load has taken effect once this frame has run.
    Frames(1);
    EXPECT_FALSE(_messages->IsShowing());

    // The old fade-out would have ended 0.3 s from now; it must not hide the new notice.
    _messages->ChangeTextMessage("arrived");
    // Twice the 0.3 s the old fade had left, yet well inside the new notice's own 1.5 s. The last
    // step reaches 1.6 s.
    Seconds(0.6);
    EXPECT_TRUE(_messages->IsShowing());
    EXPECT_EQ(ShownText(), "arrived");
    Seconds(1.0);
    EXPECT_FALSE(_messages->IsShowing());
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

TEST_F(MessagesTest, AContinueButtonPulsesAndSwingsItsArrowAndHidingPutsThemBack) {
    // The arrow rests at 60, between the swing's ends at 40 and 80, so its place tells rest from
    // either end. The refs name the children by id.
    Json content = Json::parse(R"({"name": "Continue", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 120]},
        {"type": "ContinueButtonAnimation", "m_continueButtonRect": {"ref": "button"},
         "m_arrowImageRect": {"ref": "arrow"}, "xStartingPoint": 40, "xEndingPoint": 80,
         "buttonPunchScale": [0.2, 0.2, 0.2]}],
      "children": [{"id": "button", "name": "Button", "components": [{"type": "RectTransform"}],
        "children": [{"id": "arrow", "name": "Arrow",
                      "components": [{"type": "RectTransform", "anchoredPosition": [60, 0]}]}]}]})");
    std::string error;
    GameObject* t = ContentLoader::BuildTemplate(content, "prefabs/continue.json", &error);
    ASSERT_NE(t, nullptr) << error;
    Time::SetTimeScale(0);  // runs on real time
    GameObject* panel = Instantiate(t);
    // Taken from the copy, not from the template t: the panel's first child is the button, and the
    // button's first child is the arrow.
    RectTransform* arrow = panel->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    Transform* button = panel->transform()->GetChild(0);
    Seconds(0.25);
    EXPECT_GT(button->localScale().x, 1.1f) << "the button pulses";
    Seconds(0.25);
    EXPECT_NEAR(arrow->anchoredPosition().x, 40, 1);
    Seconds(0.45);
    // The wider tolerance allows for an arrow that is close to its end but not exactly there at
    // 0.95 s.
    EXPECT_NEAR(arrow->anchoredPosition().x, 80, 4);

    // Hiding must restore the position and scale at once, as no frame runs before the checks.
    panel->SetActive(false);
    EXPECT_FLOAT_EQ(arrow->anchoredPosition().x, 60);
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(arrow->anchoredPosition().x, 60) << "nothing moves while hidden";
}

}  // namespace
}  // namespace hl

namespace hl {

TEST_F(MessagesTest, NoticesRaisedThroughTheGameHookShowOnTheScreen) {
    // SetUp resets the hooks and then spawns the boot content, so a hook that is set here was
    // connected by that content. The test stops here rather than call an unset one.
    ASSERT_TRUE(GameSeams::changeTextMessage) << "the notice manager connects the hook";
    GameSeams::changeTextMessage("Review is required");
    EXPECT_TRUE(_messages->IsShowing());
    Seconds(0.5);
    EXPECT_EQ(ShownText(), "Review is required");
}

}  // namespace hl
