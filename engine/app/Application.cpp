#include "engine/app/Application.h"

#include <cstdlib>

#include "engine/app/PlatformServices.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace hl {
namespace {
Application* g_current = nullptr;
constexpr std::int64_t kMouseFingerId = -1;
}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) { g_current = this; }

Application::~Application() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::Init(std::string* error) {
    if (_options.headless) {
        // Dummy drivers: no window server and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL_Init failed: ") + SDL_GetError();
        return false;
    }
    _sdlStarted = true;  // audio starts with the audio module; without a device it stays silent
    // The data folder holds the saved preferences and the log.
    if (!_options.dataDir.empty() && !DataDir::Set(_options.dataDir)) {
        if (error) *error = "cannot use the data folder " + _options.dataDir;
        return false;
    }
    if (!DataDir::Path().empty()) {
        Log::OpenFile(DataDir::LogFile());
        Preferences::Instance().Open(DataDir::PreferencesFile());
    }
    Random::InitState(_options.seed);
    Screen::SetSize(_options.width, _options.height);

    if (!_options.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_options.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, _options.width, _options.height, wflags);
        if (!_window) {
            if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        UpdateScreenSize();
    } else if (_options.renderHeadless) {
        _headlessSurface =
            SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (_headlessSurface) _renderer = SDL_CreateSoftwareRenderer(_headlessSurface);
        if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    PlatformServices::Start(_renderer, _options.headless);
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Application::UpdateScreenSize() {
    if (!_renderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

void Application::ToggleFullscreen() {
    if (!_window) return;
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    Input::QueueBack();
                else if (e.key.keysym.sym == SDLK_F11)
                    ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (e.type == SDL_MOUSEMOTION && !_mouseDown) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(_window, &ww, &wh);
                int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                // Window points to drawable pixels, origin at the bottom left.
                Vec2 p{mx * Screen::width() / static_cast<float>(ww),
                       Screen::height() - my * Screen::height() / static_cast<float>(wh)};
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
                Vec2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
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
        dt = static_cast<double>(now - _lastCounter) / SDL_GetPerformanceFrequency();
        // Pace to the target frame rate when vsync does not.
        double target = 1.0 / std::max(1, Time::targetFrameRate());
        if (dt < target) {
            SDL_Delay(static_cast<Uint32>((target - dt) * 1000.0));
            now = SDL_GetPerformanceCounter();
            dt = static_cast<double>(now - _lastCounter) / SDL_GetPerformanceFrequency();
        }
        _lastCounter = now;
    }
    RunEngineFrame(dt);
    _framesRun++;
}

int Application::Run() {
    while (!_quit) {
        if (_options.frames >= 0 && _framesRun >= _options.frames) break;
        if (_options.seconds >= 0) {
            double elapsed = _options.headless ? simulatedSeconds() : Time::unscaledTime();
            if (elapsed >= _options.seconds - 1e-9) break;
        }
        Frame();
    }
    return 0;
}

void Application::Shutdown() {
    if (!_sdlStarted) return;
    ResetEngineState();
    PlatformServices::Stop();
    Log::CloseFile();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_headlessSurface) SDL_FreeSurface(_headlessSurface);
    if (_window) SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _headlessSurface = nullptr;
    _window = nullptr;
    SDL_Quit();
    _sdlStarted = false;
}

}  // namespace hl
