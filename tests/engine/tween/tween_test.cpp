// Timing, easing, loops, sequences and control of the tween library, advanced frame by frame.
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

namespace hl {
namespace {

// Plays tweens by running engine frames of a fixed length and reads the results from the
// transforms they move. A test creates its tweens, lets Run advance the clock, then compares
// positions, callback counts and active flags with values worked out by hand, which is why linear
// easing is used so often. Active tweens and engine state such as the time scale are shared
// between tests, so the fixture clears both before and after each one. The easing curves are
// checked on their own, without frames.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweens::KillAll();
        ResetEngineState();
        object = GameObject::Create("Tweened");
        t = object->transform();
    }
    void TearDown() override {
        Tweens::KillAll();
        ResetEngineState();
    }
    // Runs frames of `dt` until `seconds` have passed.
    void Run(double seconds, double dt = 1.0 / 60) {
        // Rounding matters because the quotient can fall just below a whole number, and a bare
        // cast would then lose a frame. Run(0.5) at 1/60 gives 30 frames; a time that is no
        // multiple of dt goes to the nearest frame.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) RunEngineFrame(dt);
    }
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

TEST(EaseTest, CurveValuesAtChosenInstants) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and Unset must give the same, as it stands for the
    // default ease. InOutSine at 0.25 is (1 - cos(45 degrees)) / 2 = 0.146447. The two back curves
    // mirror each other: 1 - 1.0877 = -0.0877.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::OutBack, 0.5f, 1.0877f}, {Ease::InBack, 0.5f, -0.0877f},
        {Ease::OutBack, 1.0f, 1.0f},    {Ease::InBack, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease);
    // Back-out overshoots its end, back-in dips below its start.
    float highest = 0, lowest = 1;
    // The extremes, about 1.1 and -0.1, lie near t = 0.58 and t = 0.42, so the samples at 0.5
    // above would miss the limits checked below.
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, EvaluateEase(Ease::OutBack, i / 100.0f));
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(lowest, -0.09f);
}

TEST_F(TweenTest, LinearMidpointDefaultEaseAndCompletion) {
    int completed = 0;
    auto linear = DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { completed++; });
    GameObject* other = GameObject::Create("Other");
    auto byDefault = DOMoveY(other->transform(), 10, 1);
    Run(0.5);
    EXPECT_NEAR(t->position().x, 5, 1e-3);
    EXPECT_NEAR(other->transform()->position().y, 7.5, 1e-3);  // OutQuad
    EXPECT_TRUE(linear->IsPlaying());
    Run(0.5);
    EXPECT_FLOAT_EQ(t->position().x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(linear->IsActive());  // killed once done
    // Running on past the end shows that the callback does not fire a second time.
    Run(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, OutBackOvershootsThenSettles) {
    DOScale(t, 1.0f, 0.125f)->SetEase(Ease::OutBack);
    // Set after the tween was made: the swing must start from 0.5. Overshooting a range of 0.5 by
    // about a tenth peaks near 1.05, above the 1.02 checked below.
    t->SetLocalScale({0.5f, 0.5f, 0.5f});  // start values are read when the tween starts
    float highest = 0;
    // Ten frames of 1/80 s are exactly the 0.125 s the tween lasts.
    for (int i = 0; i < 10; ++i) {
        RunEngineFrame(1.0 / 80);
        highest = std::max(highest, t->localScale().x);
    }
    EXPECT_GT(highest, 1.02f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileScaledOnesStop) {
    GameObject* other = GameObject::Create("Scaled");
    DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->SetUpdate(true);
    DOMoveX(other->transform(), 10, 1)->SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Run(0.5);
    EXPECT_NEAR(t->position().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 0);
    Time::SetTimeScale(0.5f);
    // The real-time tween has now had its full second. The other gained 0.5 s * 0.5 = 0.25 s, a
    // quarter of its way.
    Run(0.5);
    EXPECT_NEAR(t->position().x, 10, 1e-3);
    EXPECT_NEAR(other->transform()->position().x, 2.5, 1e-3);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    // The delay runs once, before the first pass: 0.5 s of waiting, then 0 to 4, 4 to 0 and 0 to
    // 4, which makes 3.5 s in all.
    auto tween =
        DOMoveX(t, 4, 1)->SetEase(Ease::Linear)->SetDelay(0.5f)->SetLoops(3, LoopType::Yoyo);
    int steps = 0, completed = 0;
    tween->OnStepComplete([&] { steps++; })->OnComplete([&] { completed++; });
    Run(0.5);
    EXPECT_NEAR(t->position().x, 0, 1e-4);
    // A quarter of the first pass: 4 * 0.25 = 1.
    Run(0.25);
    EXPECT_NEAR(t->position().x, 1, 1e-3);
    Run(1.0);  // second pass runs back
    EXPECT_NEAR(t->position().x, 3, 1e-3);
    EXPECT_EQ(steps, 1);
    // This reaches 3.5 s. An odd number of yoyo passes ends at the far value, and the last pass
    // counts as a step as well as completing the tween.
    Run(1.75);
    EXPECT_FLOAT_EQ(t->position().x, 4);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, IncrementalLoopsKeepAdding) {
    DOMoveX(t, 1, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
    // Two whole passes add 1 each and half of the third adds 0.5. With Restart the position would
    // be 0.5.
    Run(2.5);
    EXPECT_NEAR(t->position().x, 2.5, 1e-3);
}

TEST_F(TweenTest, KillNeverCompletesAndRewindRestoresStartAndDelay) {
    int completed = 0;
    auto tween = DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { completed++; });
    Run(0.5);
    tween->Kill();
    // The tween would have finished in this time, so an unchanged position and count show that
    // Kill stopped it where it stood.
    Run(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(t->position().x, 5, 1e-3);

    t->SetPosition({0, 0, 0});
    auto delayed = DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Run(1.0);
    EXPECT_NEAR(t->position().x, 5, 1e-3);
    // Rewind also pauses the tween, so Play is needed to set it going again.
    delayed->Rewind();
    EXPECT_FLOAT_EQ(t->position().x, 0);
    EXPECT_TRUE(delayed->IsActive());
    EXPECT_FALSE(delayed->IsPlaying());
    delayed->Play();
    Run(0.5);  // the delay runs again
    EXPECT_NEAR(t->position().x, 0, 1e-4);
    Run(0.5);
    EXPECT_NEAR(t->position().x, 5, 1e-3);

    auto completing = DOMoveY(t, 3, 1)->OnComplete([&] { completed++; });
    // Passing true completes the tween before ending it: the target jumps to the end value and the
    // callback fires. The count was still 0 because the plain Kill above did not add to it.
    completing->Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t->position().y, 3);
}

TEST_F(TweenTest, SmoothRewindPlaysBackToTheStartAndStops) {
    auto tween = DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->SetLoops(-1);
    Run(1.3);  // second loop, 0.3 in
    EXPECT_NEAR(t->position().x, 3, 1e-3);
    tween->SmoothRewind();
    Run(0.1);
    EXPECT_NEAR(t->position().x, 2, 1e-3);
    // Only the current pass is undone. It had 0.2 s left to run back, so 0.5 s is ample; unwinding
    // the earlier pass too would leave the tween at 0.7 s, with x at 7.
    Run(0.5);
    EXPECT_FLOAT_EQ(t->position().x, 0);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, PunchScaleSwingsAndEndsExactlyAtItsStart) {
    t->SetLocalScale({2, 2, 2});
    auto pulse = DOPunchScale(t, {0.115f, 0.115f, 0.115f}, 1, 0, 1)->SetEase(Ease::Linear);
    // With vibrato 0 the scale goes straight out and back, and the peak of 2 + 0.115 falls at one
    // third of the duration.
    Run(1.0 / 3);
    EXPECT_NEAR(t->localScale().x, 2.115f, 1e-3);  // two segments: a third out, two thirds back
    Run(2.0 / 3);
    // Compared exactly, not nearly: any remainder left by a punch would add up over repeated
    // punches.
    EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));

    auto wobble = DOPunchScale(t, {0.5f, 0.5f, 0}, 1);  // vibrato 10: swings below the start too
    float lowest = 2;
    for (int i = 0; i < 60; ++i) {
        RunEngineFrame(1.0 / 60);
        lowest = std::min(lowest, t->localScale().x);
    }
    EXPECT_LT(lowest, 1.9f);
    EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, EndlessRelativeSpinKeepsTurningAtTimeScaleZero) {
    t->SetRotation(30);
    Time::SetTimeScale(0);
    auto spin = DORotate(t, -360, 1.5f, RotateMode::WorldAxisAdd)
                    ->SetEase(Ease::Linear)
                    ->SetLoops(-1, LoopType::Restart)
                    ->SetUpdate(true);
    // Steps of 1/64 s are exact in binary, so no rounding builds up. The spin covers 240 degrees a
    // second: 0.75 s is 48 frames and 180 degrees.
    Run(0.75, 1.0 / 64);
    EXPECT_NEAR(t->rotation(), 30 - 180, 1e-2);
    Run(1.125, 1.0 / 64);  // 0.375 s into the second turn
    EXPECT_NEAR(t->rotation(), 30 - 90, 1e-2);
    EXPECT_TRUE(spin->IsPlaying());
    // Kill alone would leave the object at its present angle, so Rewind has to come first to bring
    // back 30.
    spin->Rewind();
    spin->Kill();
    EXPECT_NEAR(t->rotation(), 30, 1e-4);
    Run(0.5);
    EXPECT_NEAR(t->rotation(), 30, 1e-4);
}

TEST_F(TweenTest, RotateModesPickTheirPath) {
    struct Case {
        float start, to;
        RotateMode mode;
        float halfway;
    };
    // Angles are not wrapped to 0..360 on the way. Fast turns 350 into 10 by adding 20, so halfway
    // is 360; WorldAxisAdd treats -360 as an amount to add, so halfway is 10 - 180 = -170.
    const Case cases[] = {
        {350, 10, RotateMode::Fast, 360},          // the short way across 0
        {0, 720, RotateMode::FastBeyond360, 360},  // two full turns
        {10, -360, RotateMode::WorldAxisAdd, -170},
    };
    for (const Case& c : cases) {
        t->SetRotation(c.start);
        DORotate(t, c.to, 1, c.mode)->SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_NEAR(t->rotation(), c.halfway, 1e-2) << static_cast<int>(c.mode);
        // Each tween is only half done and all cases turn the same transform, so it must end
        // before the next one begins.
        Tweens::Kill(t);
    }
}

// The timer icon's swing: absolute rotations inserted at fixed, overlapping times.
TEST_F(TweenTest, SequenceWithOverlappingInsertsLoopsFromItsStart) {
    auto swing = Sequence::Create();
    // Starting at -0.01 means the step is already 0.01 s along when the sequence begins, so the
    // first angle is 20 * 0.01 / 0.35, about 0.57, and not 0.
    swing->Insert(-0.01f, DORotate(t, 20, 0.35f)->SetEase(Ease::Linear));
    swing->Insert(0.45f, DORotate(t, 0, 0.35f)->SetEase(Ease::Linear));
    swing->Insert(0.54f, DORotate(t, -20, 0.35f)->SetEase(Ease::Linear));
    swing->Insert(0.99f, DORotate(t, 0, 0.1f)->SetEase(Ease::Linear));
    swing->SetLoops(-1, LoopType::Restart)->SetEase(Ease::Linear);
    // The last step sets the length: 0.99 + 0.1. Passing false asks for a single pass, as the
    // loops are endless.
    EXPECT_NEAR(swing->Duration(false), 1.09, 1e-6);

    const double dt = 1.0 / 64;
    // Frames seldom land on the time asked for: 0.2 s is passed at 13 / 64 = 0.203. The expected
    // angles are therefore worked out from Elapsed(false), the time within the current pass, while
    // this loop waits on the time across passes.
    auto runUntil = [&](double seconds) {
        while (swing->Elapsed() < seconds - 1e-9) RunEngineFrame(dt);
    };
    runUntil(0.2);
    EXPECT_NEAR(t->rotation(), 20 * (swing->Elapsed(false) + 0.01) / 0.35, 1e-3);
    runUntil(0.6);  // the later of the two overlapping steps wins
    float at = t->rotation();
    EXPECT_LT(at, 14.0f);
    EXPECT_GT(at, 0.0f);
    // The third step ends at 0.89 and the fourth starts at 0.99, so the angle rests at -20 between
    // them.
    runUntil(0.95);
    EXPECT_NEAR(t->rotation(), -20, 1e-3);
    runUntil(1.05);
    EXPECT_NEAR(t->rotation(), -20 + 20 * (swing->Elapsed(false) - 0.99) / 0.1, 1e-3);
    runUntil(1.09 + 0.2);  // next pass starts over from the first step's start
    EXPECT_NEAR(t->rotation(), 20 * (swing->Elapsed(false) + 0.01) / 0.35, 1e-3);

    swing->SmoothRewind();
    Run(0.5);
    EXPECT_NEAR(t->rotation(), 20 * 0.01 / 0.35, 1e-3);  // back where the sequence starts
    EXPECT_FALSE(swing->IsPlaying());
}

TEST_F(TweenTest, SequenceAppendJoinIntervalsAndCallbacks) {
    GameObject* other = GameObject::Create("Other");
    std::vector<std::string> calls;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { calls.push_back("start"); });
    seq->Append(DOMoveX(t, 1, 1)->SetEase(Ease::Linear));
    seq->Join(DOMoveY(other->transform(), 2, 0.5f)->SetEase(Ease::Linear));
    // Join starts its tween together with the move before it and, being shorter, adds no length.
    // One pass is therefore 1 s out, 0.5 s of waiting and 1 s back: 2.5 s, or 5 s for both loops.
    seq->AppendInterval(0.5f);
    seq->AppendCallback([&] { calls.push_back("end"); });
    seq->Append(DOMoveX(t, 0, 1)->SetEase(Ease::Linear));
    seq->SetLoops(2);
    int completed = 0;
    seq->OnComplete([&] { completed++; });
    EXPECT_NEAR(seq->Duration(), 5, 1e-6);
    Run(0.5);
    EXPECT_NEAR(t->position().x, 0.5, 1e-3);
    EXPECT_NEAR(other->transform()->position().y, 2, 1e-3);
    Run(0.75);  // inside the interval
    EXPECT_NEAR(t->position().x, 1, 1e-3);
    Run(1.5);  // second pass, 0.25 in
    EXPECT_NEAR(t->position().x, 0.25, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start"}));
    // The total is now 5 s, the end of the second pass, whose "end" call brings the list to four.
    Run(2.25);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FLOAT_EQ(t->position().x, 0);
}

TEST_F(TweenTest, OperationsByTargetReachSequencesThatMoveIt) {
    auto seq = Sequence::Create();
    seq->Append(DOMoveX(t, 1, 1))->Append(DOMoveX(t, 0, 1))->SetLoops(-1);
    int completed = 0;
    DOScale(t, 3.0f, 1)->OnComplete([&] { completed++; });
    // The sequence is counted because it holds tweens on this target, even though it stays active.
    EXPECT_EQ(Tweens::Complete(t), 2);  // the endless sequence cannot complete
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq->IsActive());
    // The scale tween ended when it completed, so the sequence is the one match left, and killing
    // it ends the moves inside it.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOnDestroyedTargetsStopSilently) {
    int completed = 0;
    auto tween = DOMoveX(t, 10, 1)->OnComplete([&] { completed++; });
    auto seq = Sequence::Create();
    seq->Append(DOScale(t, 2.0f, 0.5f))->AppendCallback([&] { completed++; });
    Run(0.25);
    // Both are still running at 0.25 s. The sequence's callback is due at 0.5 s, well within the
    // second that follows.
    Destroy(object);
    Run(1.0);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completed, 1);  // only the sequence's own callback, which needs no target
}

TEST_F(TweenTest, TweensMadeOrEndedByCallbacksDuringAnUpdate) {
    // One tween's update kills a second (which then never moves again), starts a third (which
    // waits for the next frame) and kills every tween on a fourth target at once.
    GameObject* killed = GameObject::Create("Killed");
    GameObject* started = GameObject::Create("Started");
    GameObject* byTarget = GameObject::Create("ByTarget");
    // Declared ahead of the lambda that captures it by reference; it is assigned below, before the
    // first frame runs the callback.
    TweenPtr victim;
    bool isSpawned = false;
    int killCount = -1;
    DOMoveX(t, 1, 1)->SetEase(Ease::Linear)->OnUpdate([&] {
        // OnUpdate fires on every frame, so the flag limits the kills and the new tween to the
        // first one.
        if (isSpawned) return;
        isSpawned = true;
        victim->Kill();
        DOMoveX(started->transform(), 1, 1)->SetEase(Ease::Linear);
        killCount = Tweens::Kill(byTarget->transform());
    });
    victim = DOMoveX(killed->transform(), 1, 1)->SetEase(Ease::Linear);
    DOMoveX(byTarget->transform(), 1, 1)->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(killCount, 1);
    // Exactly 0 means the victim did not move even in the frame that killed it: the tween made
    // first is updated first.
    EXPECT_FLOAT_EQ(killed->transform()->position().x, 0);
    EXPECT_FLOAT_EQ(byTarget->transform()->position().x, 0);
    // One of the 30 frames is missed, which leaves 29 / 60, about 0.483.
    EXPECT_NEAR(started->transform()->position().x, 0.5 - 1.0 / 60, 1e-3);  // from the next frame
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Run(1.0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace hl
