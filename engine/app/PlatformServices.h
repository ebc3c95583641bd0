#pragma once
// Starts and stops the engine services that need the display or the sound device (rendering,
// text, audio). Modules register themselves here so the app shell does not depend on them.
#include <SDL.h>

#include <functional>

namespace hl {

class PlatformServices {
public:
    using StartFn = std::function<void(SDL_Renderer* renderer, bool headless)>;
    using StopFn = std::function<void()>;
    // Lower order starts first and stops last.
    static void Register(int order, StartFn start, StopFn stop);
    static void Start(SDL_Renderer* renderer, bool headless);
    static void Stop();

    // Where the finished frame goes in the window's drawable pixels (the play area; the rest are
    // bars). The renderer module listens; without it nothing happens.
    using PresentAreaFn = std::function<void(const SDL_Rect& area)>;
    static void SetPresentAreaListener(PresentAreaFn listener);
    static void SetPresentArea(const SDL_Rect& area);
};

}  // namespace hl
