#pragma once
// Engine clock. Game time follows timeScale; real time does not. Fixed steps of fixedDeltaTime
// run in game time, so none run while the time scale is 0.

namespace hl {

class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);

    // Inside FixedUpdate and fixed-step routines deltaTime is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static double time();              // game time (seconds)
    static double unscaledTime();      // real time since start-up
    static double fixedTime();
    static long frameCount();
    static bool inFixedTimeStep();

    // Frames per second the windowed frame loop aims at. A rate outside kMinFrameRate to
    // kMaxFrameRate is refused with an error in the log, and the earlier rate stays.
    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kMinFrameRate = 10;
    static constexpr int kMaxFrameRate = 1000;
    static bool IsFrameRateAccepted(int fps) { return fps >= kMinFrameRate && fps <= kMaxFrameRate; }
    static int targetFrameRate();
    static bool SetTargetFrameRate(int fps);

    // Longest frame the clock accepts, in real time and in game time, as engines do, so neither a
    // stall nor a high time scale runs hundreds of steps in one frame (at most 17).
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Frame loop interface.
    static void BeginFrame(double unscaledDelta);
    static int FixedStepsDue();   // consumes the steps due this frame
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace hl
