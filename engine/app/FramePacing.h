#pragma once
// How long a windowed frame waits before it starts, so frames come at the target frame rate
// (the "frame.target_rate" setting, 60 as shipped). Headless frames never wait and always last
// 1/60 s, so rounds replay whatever the setting says.
namespace hl {

class FramePacing {
public:
    // The "frame.target_rate" setting when it is a rate Time accepts; otherwise the default, with
    // an error in the log.
    static int ConfiguredRate();

    // Seconds to sleep when `elapsed` seconds have passed since the last frame began. With vsync
    // on, presenting already waits for the display, so nothing more is slept unless the target
    // rate is below the display's refresh rate (refreshRate 0: unknown, taken as the usual 60).
    static double SleepSeconds(double elapsed, int targetRate, bool isVsynced, int refreshRate);
    static constexpr int kUsualRefreshRate = 60;
};

}  // namespace hl
