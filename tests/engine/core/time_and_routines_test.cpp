// Clock, fixed steps and routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace hl;

namespace {
// Routines append here as they resume, so the entries record both what ran and in which order.
std::vector<std::string> g_events;

class Waiter : public Behaviour {
public:
    Routine Scaled(std::string name, float s) {
        co_await WaitForSeconds(s);
        g_events.push_back(name);
    }
    Routine Realtime(std::string name, float s) {
        co_await WaitForSecondsRealtime(s);
        g_events.push_back(name);
    }
    // The loop has no exit, so the counter must stay alive for as long as frames can resume the
    // routine.
    Routine Steps(int* count) {
        for (;;) {
            co_await WaitForFixedUpdate();
            (*count)++;
        }
    }
    Routine Child() {
        co_await WaitForSeconds(0.1f);
        g_events.push_back("child");
    }
    // Awaiting Child suspends this routine until the child has finished, which puts "child" before
    // "parent" in the log.
    Routine Parent() {
        co_await Child();
        g_events.push_back("parent");
        co_await WaitForEndOfFrame();
        g_events.push_back("end");
    }
    // Takes a pointer so that the test can flip the flag after the routine has started waiting.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        g_events.push_back("until");
    }
    Routine Async(AsyncOperationPtr op) {
        co_await WaitFor(op);
        g_events.push_back("async");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Tests with several cases call this again for each one, which gives them a new object and an
    // empty log; obj and w from the case before must not be used afterwards.
    void SetUp() override {
        ResetEngineState();
        g_events.clear();
        obj = GameObject::Create("waiter");
        w = obj->AddComponent<Waiter>();
    }
    void TearDown() override { ResetEngineState(); }
    static void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) RunEngineFrame(dt);
    }
    GameObject* obj;
    Waiter* w;
};
}  // namespace

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        bool scaledDone, realDone;
    };
    // Forty frames of 1/60 s make 0.667 s of real time, so the scaled clock advances 0.667, 0.333
    // or 0 s against a wait of 0.5 s.
    for (Case c : {Case{1.0f, true, true}, Case{0.5f, false, true}, Case{0.0f, false, true}}) {
        SetUp();
        Time::SetTimeScale(c.scale);
        w->StartRoutine(w->Scaled("scaled", 0.5f));
        w->StartRoutine(w->Realtime("real", 0.5f));
        Frames(40);  // 0.67 s of real time
        bool scaledDone = std::count(g_events.begin(), g_events.end(), "scaled") == 1;
        bool realDone = std::count(g_events.begin(), g_events.end(), "real") == 1;
        EXPECT_EQ(scaledDone, c.scaledDone) << "time scale " << c.scale;
        EXPECT_EQ(realDone, c.realDone) << "time scale " << c.scale;
        if (c.scale == 0.5f) {
            // Seventy frames at half speed make 0.583 s of scaled time, enough to end the wait
            // late but exactly once.
            Frames(30);
            EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "scaled"), 1);
        }
    }
}

TEST_F(RoutineTest, EqualWaitsResumeInStartOrder) {
    // All five waits fall due in the same frame, so only the start order can decide who resumes
    // first.
    for (int i = 0; i < 5; ++i) w->StartRoutine(w->Scaled("w" + std::to_string(i), 0.3f));
    Frames(30);
    EXPECT_EQ(g_events, (std::vector<std::string>{"w0", "w1", "w2", "w3", "w4"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    w->StartRoutine(w->Scaled("a", 0.1f));
    obj->SetActive(false);
    // Twenty frames are 0.33 s, well past the 0.1 s wait, both while the object is inactive and
    // again after it returns.
    Frames(20);
    obj->SetActive(true);
    Frames(20);
    EXPECT_TRUE(g_events.empty()) << "a deactivated object's routines are gone for good";

    w->StartRoutine(w->Scaled("b", 0.1f));
    // The wait of "b" is still pending here, so the routine has to end with its object.
    Destroy(obj);
    Frames(20);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    RoutineHandle a = w->StartRoutine(w->Scaled("a", 0.1f));
    w->StartRoutine(w->Scaled("b", 0.1f));
    w->StopRoutine(a);
    Frames(10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b"}));
    w->StartRoutine(w->Scaled("c", 0.1f));
    w->StartRoutine(w->Scaled("d", 0.1f));
    // Both routines started since the last check are dropped, so the log still holds only the
    // earlier "b".
    w->StopAllRoutines();
    Frames(10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b"}));
}

TEST_F(RoutineTest, NestedRoutinesEndOfFrameUntilAndAsync) {
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    w->StartRoutine(w->Parent());
    w->StartRoutine(w->Until(&flag));
    w->StartRoutine(w->Async(op));
    // Ten frames are 0.167 s, enough for the child's 0.1 s wait, while the flag and the operation
    // still hold back the other two.
    Frames(10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child", "parent", "end"}));
    flag = true;
    op->Complete();
    Frames(1);
    // Only the count is checked, since the order of "until" and "async" within the frame is left
    // open.
    EXPECT_EQ(g_events.size(), 5u);
}

TEST_F(RoutineTest, FixedStepsPerFrameFollowFrameTimeAndStopAtTimeScaleZero) {
    struct Case {
        double dt;
        int frames;
        int expectedSteps;
    };
    // Each case covers one second, hence 50 steps of 0.02 s. At 1/60 s some frames get no step, at
    // 1/25 s a frame averages two and at 0.1 s five.
    for (Case c : {Case{1.0 / 50, 50, 50}, Case{1.0 / 60, 60, 50}, Case{1.0 / 25, 25, 50},
                   Case{0.1, 10, 50}}) {
        SetUp();
        int steps = 0;
        w->StartRoutine(w->Steps(&steps));
        Frames(c.frames, c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "frame time " << c.dt;
    }
    SetUp();
    int steps = 0;
    w->StartRoutine(w->Steps(&steps));
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(steps, 0);
}
