/*
 * Works out the frame rate to aim for and how long to sleep before the next frame. Neither
 * function keeps state.
 */
#include "engine/app/FramePacing.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace hl {

int FramePacing::ConfiguredRate() {
    const Settings& settings = Settings::Instance();
    // A missing setting gives the default silently; only a bad value is logged.
    if (!settings.Has("frame.target_rate")) return Time::kDefaultFrameRate;
    const int rate = settings.GetInt("frame.target_rate", 0);  // 0 (refused) when not a whole number
    if (Time::IsFrameRateAccepted(rate)) return rate;
    Log::Error("frame.target_rate: " + settings.GetString("frame.target_rate", "?") +
               " is not a frame rate from " + std::to_string(Time::kMinFrameRate) + " to " +
               std::to_string(Time::kMaxFrameRate) + "; frames are paced at " +
               std::to_string(Time::kDefaultFrameRate) + " per second");
    return Time::kDefaultFrameRate;
}

double FramePacing::SleepSeconds(double elapsed, int targetRate, bool isVsynced, int refreshRate) {
    if (!Time::IsFrameRateAccepted(targetRate)) targetRate = Time::kDefaultFrameRate;
    if (refreshRate <= 0) refreshRate = kUsualRefreshRate;
    if (isVsynced && targetRate >= refreshRate) return 0;
    // At a target of 60 with 0.010 s elapsed this sleeps about 0.0067 s; a frame that is already
    // late gives 0, never a negative time.
    return std::max(0.0, 1.0 / targetRate - elapsed);
}

}  // namespace hl
