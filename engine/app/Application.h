#pragma once
// The app shell: SDL start-up, the window (or none when headless), the frame loop and shutdown.
//
// Windowed: a portrait window (540 x 960 by default, resizable), F11 toggles fullscreen, Escape
// acts as the back button, frames paced to the target frame rate. Headless: no window and no
// audio device (SDL's dummy drivers), a fixed frame time of 1/60 s, as fast as the machine allows;
// a software renderer exists only when a picture is asked for.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    bool renderHeadless = false;  // headless with a software renderer (screenshots)
    int width = 540;
    int height = 960;
    long frames = -1;       // stop after this many frames (-1: no limit)
    double seconds = -1;    // stop after this much real (windowed) or simulated (headless) time
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string title = "Hivelark";
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    bool Init(std::string* error);
    // Runs one frame: events, then the engine frame. Headless frames are 1/60 s long.
    void Frame();
    // Runs until quit, the frame limit or the time limit.
    int Run();
    void RequestQuit() { _quit = true; }
    bool IsQuitting() const { return _quit; }
    void Shutdown();

    const AppOptions& options() const { return _options; }
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    long framesRun() const { return _framesRun; }
    double simulatedSeconds() const { return _framesRun / 60.0; }

    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;

private:
    void PumpEvents();
    void ToggleFullscreen();
    void UpdateScreenSize();

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _headlessSurface = nullptr;
    bool _sdlStarted = false;
    bool _quit = false;
    long _framesRun = 0;
    std::uint64_t _lastCounter = 0;
    bool _mouseDown = false;
};

}  // namespace hl
