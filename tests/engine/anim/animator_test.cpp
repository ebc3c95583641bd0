// Animation controllers: parameters, transitions, triggers, exit callbacks, replacement.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using namespace hl;

namespace {
// The tests index the states by their order here: 0 idle, 1 hurt, 2 shoot, 3 dead. "shoot" has two
// frames at 10 a second and does not loop, so it lasts 0.2 s, and the tick lengths below are
// chosen around 0.1 s and 0.2 s. FrogHealth starts at 100, which keeps the "less than 1" way to
// "dead" closed until a test lowers it.
const char* kPet = R"({
  "parameters": [{"name": "IsFrogHurt", "type": "bool"}, {"name": "Shoot", "type": "trigger"},
                 {"name": "FrogHealth", "type": "int", "default": 100}],
  "defaultState": "idle",
  "states": [
    {"name": "idle", "frames": ["art/pets/doge_male_idle.svg"]},
    {"name": "hurt", "frames": ["art/pets/doge_male_hurt.svg"]},
    {"name": "shoot", "frames": ["art/creatures/waspbee_shoot.svg", "art/creatures/waspbee_1.svg"],
     "frameRate": 10, "loop": false},
    {"name": "dead", "frames": ["art/pets/doge_male_stung.svg"]}
  ],
  "transitions": [
    {"from": "idle", "to": "hurt", "conditions": [{"parameter": "IsFrogHurt"}]},
    {"from": "any", "to": "shoot", "conditions": [{"parameter": "Shoot"}]},
    {"from": "shoot", "to": "idle", "hasExitTime": true},
    {"from": "any", "to": "dead", "conditions": [{"parameter": "FrogHealth", "mode": "less", "value": 1}]}
  ]})";

// Each test starts with one object, "pet", that has a renderer and an animator already showing
// "idle". The engine's state is shared by the whole process, so it is reset both before and after
// each test.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        std::string error;
        controller = AnimatorController::FromJson(Json::parse(kPet), "anim/test.json", &error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // controller.
        ASSERT_TRUE(controller) << error;
        GameObject* o = GameObject::Create("pet");
        sprite = o->AddComponent<SpriteRenderer>();
        animator = o->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    void TearDown() override { ResetEngineState(); }
    AnimatorControllerPtr controller;
    // Borrowed from the pet object: once a test destroys the component, this pointer must not be
    // used again.
    SpriteRenderer* sprite;
    Animator* animator;
};
}  // namespace

TEST_F(AnimatorTest, BoolIntAndTriggerTransitionsWithExitCallbacks) {
    std::vector<std::string> left;
    animator->AddStateExitListener([&](const std::string& s) { left.push_back(s); });
    EXPECT_EQ(animator->currentStateName(), "idle");
    // No tick has run yet: setting the controller is enough to enter the default state and show
    // its first frame.
    EXPECT_EQ(sprite->sprite(), controller->states()[0].frames[0]);
    animator->SetBool("IsFrogHurt", true);
    animator->Tick(0.01f);
    EXPECT_EQ(animator->currentStateName(), "hurt");
    EXPECT_EQ(sprite->sprite(), controller->states()[1].frames[0]);

    // IsFrogHurt stays true from here to the end, which matters for the last step.
    animator->SetTrigger("Shoot");
    animator->Tick(0.01f);
    EXPECT_EQ(animator->currentStateName(), "shoot");
    EXPECT_FALSE(animator->GetBool("Shoot")) << "a trigger is consumed by its transition";
    animator->Tick(0.1f);  // second frame, not yet played through
    EXPECT_EQ(sprite->sprite(), controller->states()[2].frames[1]);
    // Brings "shoot" past its 0.2 s, and the following short tick takes the exit. Had this tick
    // already left for "idle", the next one would have gone on to "hurt", as IsFrogHurt is still
    // set.
    animator->Tick(0.15f);
    animator->Tick(0.01f);
    EXPECT_EQ(animator->currentStateName(), "idle") << "exit time waits for the frames to play once";

    // Two ways are now open from "idle": to "hurt" by the bool and to "dead" by the health. The
    // one from "any" wins although it is listed later, and "hurt" is not passed through, as the
    // list of left states shows.
    animator->SetInteger("FrogHealth", 0);
    animator->Tick(0.01f);
    EXPECT_EQ(animator->currentStateName(), "dead");
    EXPECT_EQ(left, (std::vector<std::string>{"idle", "hurt", "shoot", "idle"}));
}

TEST_F(AnimatorTest, ReplacingTheControllerResetsParametersAndRunsInTheFrameLoop) {
    animator->SetInteger("FrogHealth", 50);
    // Setting the very same controller again is not skipped: the health goes from 50 back to its
    // default of 100.
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_EQ(animator->GetInteger("FrogHealth"), 100);
    EXPECT_EQ(animator->currentStateName(), "idle");
    animator->SetBool("IsFrogHurt", true);
    // No Tick by hand here; the frame loop has to drive the animator.
    RunEngineFrame(1.0 / 60);
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(animator->currentStateName(), "hurt");
    // An unknown parameter reads as false instead of failing.
    EXPECT_FALSE(animator->GetBool("NoSuchParameter"));
}

TEST_F(AnimatorTest, CopiesKeepTheStateButNotTheExitListenersAndUiImagesAnimateToo) {
    int calls = 0;
    animator->AddStateExitListener([&](const std::string&) { calls++; });
    GameObject* copy = Instantiate(animator->gameObject());
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_TRUE(copied);
    copied->SetBool("IsFrogHurt", true);
    copied->Tick(0.01f);
    EXPECT_EQ(copied->currentStateName(), "hurt");
    // The copy left "idle", which would have raised the count had the listener been copied with
    // it.
    EXPECT_EQ(calls, 0);

    GameObject* ui = GameObject::Create("character image");
    Image* image = ui->AddComponent<Image>();
    Animator* uiAnimator = ui->AddComponent<Animator>();
    uiAnimator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    uiAnimator->SetRuntimeAnimatorController(controller);
    // This object has no SpriteRenderer, so the frames go to its Image.
    EXPECT_EQ(image->sprite(), controller->states()[0].frames[0]);
    uiAnimator->SetTrigger("Shoot");
    Time::SetTimeScale(0);  // a paused game still animates an unscaled animator
    RunEngineFrame(1.0 / 60);
    // Long enough to pass 0.1 s, where the second frame begins, and short of 0.2 s, where "shoot"
    // would end.
    for (int i = 0; i < 7; ++i) RunEngineFrame(1.0 / 60);  // 0.117 s: the second frame
    EXPECT_EQ(uiAnimator->currentStateName(), "shoot");
    EXPECT_EQ(image->sprite(), controller->states()[2].frames[1]);
}

TEST_F(AnimatorTest, AnimatorsSwitchedOnOrOffByATickWaitOrStopAtOnce) {
    // The pet's tick leaves "idle", and its exit listener switches off one animator that would
    // tick after it and switches on another: the first does not tick, the second from next frame.
    auto make = [&](const char* name) {
        // Made after the fixture's pet, so these animators tick after it within a frame; the test
        // depends on that order.
        Animator* a = GameObject::Create(name)->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(controller);
        a->SetBool("IsFrogHurt", true);
        return a;
    };
    Animator* switchedOff = make("switched off");
    Animator* switchedOn = make("switched on");
    switchedOn->SetEnabled(false);
    RunEngineFrame(1.0 / 60);  // everything starts
    ASSERT_EQ(switchedOff->currentStateName(), "hurt");
    // Puts both back to "idle". This also resets their parameters, so IsFrogHurt has to be set
    // again afterwards, not before.
    for (Animator* a : {switchedOff, switchedOn}) a->SetRuntimeAnimatorController(controller);
    for (Animator* a : {switchedOff, switchedOn}) a->SetBool("IsFrogHurt", true);
    animator->AddStateExitListener([&](const std::string&) {
        switchedOff->SetEnabled(false);
        switchedOn->SetEnabled(true);
    });
    animator->SetBool("IsFrogHurt", true);
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(animator->currentStateName(), "hurt");
    // Its bool was set, so a single tick would have shown "hurt"; still being "idle" proves that
    // it did not tick in this frame.
    EXPECT_EQ(switchedOff->currentStateName(), "idle");
    EXPECT_EQ(switchedOn->currentStateName(), "idle");
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(switchedOff->currentStateName(), "idle");
    EXPECT_EQ(switchedOn->currentStateName(), "hurt");
}

TEST_F(AnimatorTest, FramesGoToTheRendererTheObjectHasNowAndACopyDrawsOnItsOwn) {
    GameObject* o = animator->gameObject();
    const auto& idle = controller->states()[0].frames[0];
    const auto& hurt = controller->states()[1].frames[0];
    const auto& dead = controller->states()[3].frames[0];

    // Copied while the original is still "idle", so a picture sent to the wrong renderer would
    // show on one of the two.
    GameObject* copy = Instantiate(o);
    auto* copiedSprite = copy->GetComponent<SpriteRenderer>();
    copy->GetComponent<Animator>()->SetBool("IsFrogHurt", true);
    copy->GetComponent<Animator>()->Tick(0.01f);
    EXPECT_EQ(copiedSprite->sprite(), hurt);
    EXPECT_EQ(sprite->sprite(), idle) << "the original's renderer is not the copy's";

    // The renderer goes: an Image added since takes the frames; a new renderer takes them back.
    Image* image = o->AddComponent<Image>();
    Destroy(sprite);
    // Gives the removal a frame to take effect before the next tick looks for somewhere to draw.
    RunEngineFrame(1.0 / 60);
    animator->SetBool("IsFrogHurt", true);
    animator->Tick(0.01f);
    EXPECT_EQ(image->sprite(), hurt);
    // With both an Image and a SpriteRenderer on the object, the renderer gets the frames and the
    // Image keeps its last picture, "hurt".
    auto* second = o->AddComponent<SpriteRenderer>();
    animator->SetInteger("FrogHealth", 0);
    animator->Tick(0.01f);
    EXPECT_EQ(second->sprite(), dead);
    EXPECT_EQ(image->sprite(), hurt);
}
