#pragma once
// The app shell: SDL start-up, the window (or none when headless), the frame loop and shutdown.
//
// Windowed: a portrait window sized to the display (see WindowLayout; --width/--height give it
// exactly; the last size and position are remembered in the data folder), resizable; the picture
// keeps its portrait shape whole in any window, with bars beside or above it. F11 toggles fullscreen, Escape
// acts as the back button, frames paced to the target frame rate (FramePacing). Headless: no window and no
// audio device (SDL's dummy drivers), a fixed frame time of 1/60 s, as fast as the machine allows;
// a software renderer exists only when a picture is asked for.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/WindowLayout.h"
#include "engine/core/Math.h"

namespace hl {

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    bool renderHeadless = false;  // headless with a software renderer (screenshots)
    int width = 540;   // the reference (portrait) shape of the picture; headless: its size
    int height = 960;
    int windowWidth = 0;   // the first window's size when given (--width/--height); 0: fit the display
    int windowHeight = 0;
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
    // Where the picture goes in the window's drawable pixels (the rest are bars).
    const SDL_Rect& playArea() const { return _playArea; }
    // Re-reads the window's size and lays the picture out again (also on every resize event).
    void UpdateScreenSize();
    double simulatedSeconds() const { return _framesRun / 60.0; }

    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;

private:
    void PumpEvents();
    void ToggleFullscreen();
    void CreateWindow(Uint32 flags);
    void RememberWindowPlacement();
    int RefreshRate() const;  // of the window's display; 0 when unknown
    // A point in window coordinates as a screen pixel of the play area (origin bottom left).
    Vec2 ToScreenPixels(float windowX, float windowY) const;

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _headlessSurface = nullptr;
    bool _isStarted = false;   // Init got past its first step: Shutdown has work to do
    bool _sdlStarted = false;  // SDL_Init ran (not in a headless run that draws nothing)
    bool _quit = false;
    long _framesRun = 0;
    std::uint64_t _lastCounter = 0;
    bool _mouseDown = false;
    bool _isVsynced = false;  // presenting waits for the display
    int _drawableW = 0, _drawableH = 0;
    SDL_Rect _playArea{0, 0, 0, 0};
    WindowPlacement _windowed;  // where the window goes back to when fullscreen ends
};

}  // namespace hl
