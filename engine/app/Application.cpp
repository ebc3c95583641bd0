/*
 * Runs the program from start to end: it brings up SDL, the data folder, the window and the
 * renderer, then loops over frames until a quit or a limit. Init comes first, Run repeats Frame,
 * and Shutdown releases things in an order that respects who depends on whom. Each frame turns SDL
 * events into queued input, measures or fixes the time step and hands it to the engine. The
 * drawable size and the play area are shared state: UpdateScreenSize sets them after a size
 * change, and pointer positions are converted with them. Headless runs take the same path with a
 * fixed step and, unless they draw, without SDL.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/FramePacing.h"
#include "engine/app/PlatformServices.h"
#include "engine/app/WindowLayout.h"
#include "engine/app/WindowRenderer.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontCache.h"

namespace hl {
namespace {
// The application constructed last. The destructor clears it only if it still points to itself, so
// destroying an older one leaves a newer one in place.
Application* g_current = nullptr;
// The mouse goes through the same input queue as the fingers, under this id.
constexpr std::int64_t kMouseFingerId = -1;
}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) { g_current = this; }

Application::~Application() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

// Once _isStarted is set, a false return may leave some parts running. Shutdown, which the
// destructor also calls, checks each of them and releases what was made.
bool Application::Init(std::string* error) {
    if (_options.headless) {
        // Dummy drivers: no window server and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The 1 overwrites a value already in the environment. Both must be set before SDL starts
        // its video and audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // A headless run that draws nothing needs no SDL at all: its input is scripted, its frames
    // last a fixed time, and SDL2 (with the libraries it brings) is then never even loaded.
    if (!_options.headless || _options.renderHeadless) {
        if (!SdlLibrary::Open()) {
            if (error) *error = std::string("cannot load SDL2 (") + SdlLibrary::File() + ")";
            return false;
        }
        // SDL can report a touch as a mouse event too, and a mouse press as a touch. With both
        // turned off, one press is queued once and not under two ids.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
            if (error) *error = std::string("SDL_Init failed: ") + SDL_GetError();
            return false;
        }
        _sdlStarted = true;  // audio starts with the audio module; without a device it stays silent
    }
    _isStarted = true;
    // The data folder holds the saved preferences and the log.
    if (!_options.dataDir.empty() && !DataDir::Set(_options.dataDir)) {
        if (error) *error = "cannot use the data folder " + _options.dataDir;
        return false;
    }
    // Without a data folder there is neither a log file nor a preferences file, and the run goes
    // on.
    if (!DataDir::Path().empty()) {
        Log::OpenFile(DataDir::LogFile());
        Preferences::Instance().Open(DataDir::PreferencesFile());
    }
    Random::InitState(_options.seed);
    Screen::SetSize(_options.width, _options.height);
    Time::SetTargetFrameRate(FramePacing::ConfiguredRate());

    if (!_options.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_options.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        CreateWindow(wflags);
        if (!_window) {
            if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // Sets SDL_HINT_FRAMEBUFFER_ACCELERATION to 0 first (see WindowRenderer.h).
        const WindowRenderer made = CreateWindowRenderer(_window);
        _renderer = made.renderer;
        if (!_renderer) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _isVsynced = made.isVsynced;
        // Needs both the window and the renderer and returns early without them, so it cannot come
        // sooner.
        UpdateScreenSize();
        Log::Info("app: renderer " + made.why);
        Log::Info("app: frames paced at " + std::to_string(Time::targetFrameRate()) + " per second, vsync " +
                  (_isVsynced ? "on" : "off") + ", display refresh " + std::to_string(RefreshRate()) + " Hz");
    } else if (_options.renderHeadless) {
        // The software renderer draws into this surface in memory, so the surface has to outlive
        // it.
        _headlessSurface =
            SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, Texture::storageFormat);
        if (_headlessSurface) _renderer = SDL_CreateSoftwareRenderer(_headlessSurface);
        if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    PlatformServices::Start(_renderer, _options.headless);
    // Taken last, so the time spent starting up does not count as part of the first frame.
    if (!_options.headless) _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// Leaves _window null on failure, which Init checks. The caller's flags decide between a placed
// window and one that covers the display.
void Application::CreateWindow(Uint32 flags) {
    SDL_Rect usable{0, 0, _options.width, _options.height};
    // The usable area leaves out things such as a task bar. When it cannot be read or is empty,
    // the whole display is used instead.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        SDL_GetDisplayBounds(0, &usable);
    WindowPlacement placement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              _options.windowWidth > 0 ? _options.windowWidth : _options.width,
                              _options.windowHeight > 0 ? _options.windowHeight : _options.height};
    // Giving either size by option turns off both the computed and the remembered placement. A
    // width of 800 with no height gives a centred window 800 wide and _options.height high.
    if (_options.windowWidth <= 0 && _options.windowHeight <= 0) {
        placement = WindowLayout::FirstWindow(usable, _options.width, _options.height);
        const auto remembered = DataDir::Path().empty()
                                    ? std::nullopt
                                    : WindowLayout::Load(DataDir::Path() / "window.json");
        // A remembered placement must fit the present display, which may differ from the one it
        // was saved on.
        if (remembered && WindowLayout::Fits(*remembered, usable)) placement = *remembered;
    }
    if (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        // Made at the display's size, so it covers it even where no window manager resizes it;
        // leaving fullscreen goes back to the placement above.
        _windowed = placement;
        // Starts from the windowed size, which remains in use if the display's bounds cannot be
        // read.
        SDL_Rect display{0, 0, placement.width, placement.height};
        SDL_GetDisplayBounds(0, &display);
        placement = {display.x, display.y, display.w, display.h};
    }
    _window = SDL_CreateWindow(_options.title.c_str(), placement.x, placement.y, placement.width,
                               placement.height, flags);
}

// Must run while the window still exists. A fullscreen window is not saved, so the file keeps the
// last windowed placement.
void Application::RememberWindowPlacement() {
    if (!_window || DataDir::Path().empty()) return;
    if (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    WindowPlacement p;
    SDL_GetWindowPosition(_window, &p.x, &p.y);
    SDL_GetWindowSize(_window, &p.width, &p.height);
    WindowLayout::Save(DataDir::Path() / "window.json", p);
}

void Application::UpdateScreenSize() {
    if (!_renderer || !_window) return;
    // The window's own size: with the frame target bound SDL would report the target's.
    SDL_Texture* bound = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, nullptr);
    int w = 0, h = 0;
    const bool isRead = SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0;
    SDL_SetRenderTarget(_renderer, bound);
    // A failed or empty reading keeps the previous size, so the play area is not computed from
    // zeros.
    if (!isRead) return;
    _drawableW = w;
    _drawableH = h;
    _playArea = WindowLayout::FitPlayArea(w, h, _options.width, _options.height);
    Screen::SetSize(_playArea.w, _playArea.h);
    PlatformServices::SetPresentArea(_playArea);
}

// Scales window units to drawable pixels, takes off the play area's corner and flips y so that it
// grows upwards. With a window of 800x600, a drawable of 1600x1200 and a play area of 1200x1200 at
// x 200, the point (400, 150) becomes x = 800 - 200 = 600 and y = 1200 - 300 = 900. Points beside
// the play area fall outside its range: a window x of 50 gives -100.
Vec2 Application::ToScreenPixels(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    if (_window) SDL_GetWindowSize(_window, &ww, &wh);
    const float x = windowX * _drawableW / std::max(ww, 1) - _playArea.x;
    const float y = windowY * _drawableH / std::max(wh, 1) - _playArea.y;
    return {x, _playArea.h - y};
}

void Application::ToggleFullscreen() {
    if (!_window) return;
    // The desktop flag contains the bit of the plain fullscreen flag, so either kind counts as
    // full.
    const bool isFull = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!isFull) {
        // Cover the display ourselves first: without a window manager nobody else resizes the
        // window, and SDL would report a size the window does not have.
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
        SDL_Rect display{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &display) == 0) {
            SDL_SetWindowPosition(_window, display.x, display.y);
            SDL_SetWindowSize(_window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Fullscreen is left first, so that the size and position set next apply to the ordinary
        // window. The width is 0 or less when no placement was recorded, and then SDL's choice
        // stands.
        SDL_SetWindowFullscreen(_window, 0);
        if (_windowed.width > 0) {
            SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
            SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
        }
    }
    UpdateScreenSize();
}

void Application::PumpEvents() {
    if (!_sdlStarted) return;  // no SDL, no events: a headless run's input is queued directly
    SDL_Event e;
    // Empties the queue, so input that arrived since the last frame is handled before the engine
    // runs.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_KEYDOWN:
                // SDL reports Android's back button as SDLK_AC_BACK, so it and Escape do the same
                // thing.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    Input::QueueBack();
                else if (e.key.keysym.sym == SDLK_F11)
                    ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                // This event also follows size changes made by the program, not just those made by
                // the user.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Movement without a held button is dropped, so hovering sends no moves for a
                // finger that is not down.
                if (e.type == SDL_MOUSEMOTION && !_mouseDown) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                const Vec2 p = ToScreenPixels(static_cast<float>(mx), static_cast<float>(my));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    _mouseDown = true;
                    Input::QueueDown(kMouseFingerId, p);
                } else if (e.type == SDL_MOUSEBUTTONUP) {
                    _mouseDown = false;
                    Input::QueueUp(kMouseFingerId, p);
                } else {
                    Input::QueueMove(kMouseFingerId, p);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                if (_window) SDL_GetWindowSize(_window, &ww, &wh);
                // SDL gives finger positions as fractions of the window, so they are first scaled
                // to window units: 0.5 across a window 800 wide is 400. After that they share the
                // mouse's conversion.
                const Vec2 p = ToScreenPixels(e.tfinger.x * ww, e.tfinger.y * wh);
                auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN)
                    Input::QueueDown(id, p);
                else if (e.type == SDL_FINGERUP)
                    Input::QueueUp(id, p);
                else
                    Input::QueueMove(id, p);
                break;
            }
            default:
                break;
        }
    }
}

void Application::Frame() {
    PumpEvents();
    double dt = kHeadlessFrameTime;
    if (!_options.headless) {
        std::uint64_t now = SDL_GetPerformanceCounter();
        // The time since the last frame's reading, in seconds. It covers both the engine's work
        // and any wait inside presenting.
        dt = static_cast<double>(now - _lastCounter) / SDL_GetPerformanceFrequency();
        const double sleep =
            FramePacing::SleepSeconds(dt, Time::targetFrameRate(), _isVsynced,
                                     _isVsynced ? RefreshRate() : 0);
        // The wait is cut to whole milliseconds, so 0.0054 seconds waits 5 ms. The clock is then
        // read again so that dt includes the time really slept.
        if (sleep > 0) {
            SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
            now = SDL_GetPerformanceCounter();
            dt = static_cast<double>(now - _lastCounter) / SDL_GetPerformanceFrequency();
        }
        _lastCounter = now;
    }
    RunEngineFrame(dt);
    _framesRun++;
}

// Returns 0 when the rate cannot be read. Without a window, or when its display is unknown,
// display 0 is asked.
int Application::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = _window ? std::max(SDL_GetWindowDisplayIndex(_window), 0) : 0;
    return SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

// A negative limit means no limit, while a frame limit of 0 ends the loop before the first frame.
// A quit received during a frame lets that frame finish.
int Application::Run() {
    while (!_quit) {
        if (_options.frames >= 0 && _framesRun >= _options.frames) break;
        if (_options.seconds >= 0) {
            // Headless time is simulated, so such a run covers the same number of frames however
            // fast the machine is.
            double elapsed = _options.headless ? simulatedSeconds() : Time::unscaledTime();
            // Summed frame times can end just below the limit. The margin lets 1.9999999999 count
            // as 2 seconds instead of running one more frame.
            if (elapsed >= _options.seconds - 1e-9) break;
        }
        Frame();
    }
    return 0;
}

void Application::Shutdown() {
    // Makes a second call do nothing, as when the destructor follows an explicit Shutdown.
    if (!_isStarted) return;
    _isStarted = false;
    RememberWindowPlacement();
    // Destroying an SDL renderer also frees its textures, so whatever may still refer to one is
    // cleared while the renderer exists.
    ResetEngineState();
    FontCache::Clear();
    PlatformServices::Stop();
    Log::CloseFile();
    // The renderer goes before the surface or window it draws to.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_headlessSurface) SDL_FreeSurface(_headlessSurface);
    if (_window) SDL_DestroyWindow(_window);
    // Cleared so that later calls that test these pointers return early.
    _renderer = nullptr;
    _headlessSurface = nullptr;
    _window = nullptr;
    // SDL is closed only if it was started, because a headless run that draws nothing never loads
    // the library.
    if (_sdlStarted) SDL_Quit();
    _sdlStarted = false;
}

}  // namespace hl
