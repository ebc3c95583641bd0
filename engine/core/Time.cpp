#include "engine/core/Time.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"

namespace hl {
namespace {
struct Clock {
    float timeScale = 1.0f;
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    long frame = 0;
    bool inFixed = false;
    int targetFps = Time::kDefaultFrameRate;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float s) { C().timeScale = std::max(0.0f, s); }
float Time::deltaTime() { return C().inFixed ? fixedDeltaTime() * 1.0f : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
double Time::time() { return C().inFixed ? C().fixedTime : C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::fixedTime() { return C().fixedTime; }
long Time::frameCount() { return C().frame; }
bool Time::inFixedTimeStep() { return C().inFixed; }
int Time::targetFrameRate() { return C().targetFps; }
bool Time::SetTargetFrameRate(int fps) {
    if (!IsFrameRateAccepted(fps)) {
        Log::Error("time: a target frame rate of " + std::to_string(fps) +
                   " is refused; it stays " + std::to_string(C().targetFps));
        return false;
    }
    C().targetFps = fps;
    return true;
}

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = C();
    c.frame++;
    c.unscaledDelta = static_cast<float>(unscaledDelta);
    c.unscaledTime += unscaledDelta;
    // Capped in real time and again in game time, so neither a stall nor a large time scale
    // runs more than maximumDeltaTime worth of fixed steps in one frame.
    double clamped = std::min(unscaledDelta, static_cast<double>(maximumDeltaTime));
    double scaled = std::min(clamped * c.timeScale, static_cast<double>(maximumDeltaTime));
    c.delta = static_cast<float>(scaled);
    c.time += scaled;
}

int Time::FixedStepsDue() {
    Clock& c = C();
    // A small tolerance keeps 50 steps per second exact despite rounding of frame times.
    int steps = 0;
    while (c.fixedTime + fixedDeltaTime() <= c.time + 1e-7) {
        c.fixedTime += fixedDeltaTime();
        steps++;
    }
    c.fixedTime -= steps * static_cast<double>(fixedDeltaTime());
    return steps;
}

void Time::BeginFixedStep() {
    C().fixedTime += fixedDeltaTime();
    C().inFixed = true;
}
void Time::EndFixedStep() { C().inFixed = false; }

void Time::Reset() { C() = Clock{}; }

}  // namespace hl
