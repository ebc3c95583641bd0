/*
 * Gives a test an SDL renderer, drawing either into a surface in memory or into a hidden X11
 * window, and connects it to the engine through Attach. A constructor that fails leaves its reason
 * in _failure instead of throwing, and the destructor undoes just the steps that succeeded.
 */
#include "TestScreen.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/render/RenderContext.h"

namespace hl::test {

TestScreen::TestScreen(int width, int height, std::uint32_t format) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    Attach(width, height);
}

TestScreen::TestScreen(int width, int height, HiddenWindow window) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if (!display || !*display) {
        _failure = "no DISPLAY";
        return;
    }
    if (SDL_VideoInit("x11") != 0) {
        _failure = std::string("no X11 video: ") + SDL_GetError();
        return;
    }
    _isVideoStarted = _hasDisplay = true;
    _window = SDL_CreateWindow("test screen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN);
    if (_window) _renderer = SDL_CreateRenderer(_window, -1, window.rendererFlags);
    Attach(width, height);
}

void TestScreen::Attach(int width, int height) {
    if (!_renderer) {
        _failure = SDL_GetError();
        return;
    }
    // Saved only once there is a renderer, which is also the destructor's condition for restoring
    // the size.
    _oldWidth = Screen::width();
    _oldHeight = Screen::height();
    ResetEngineState();
    Screen::SetSize(width, height);
    RenderContext::Init(_renderer);
}

TestScreen::~TestScreen() {
    if (_renderer) {
        // The engine lets go while the renderer still exists; the window and surface it draws into
        // outlive it.
        ResetEngineState();
        RenderContext::Shutdown();
        SDL_DestroyRenderer(_renderer);
        Screen::SetSize(_oldWidth, _oldHeight);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    if (_isVideoStarted) SDL_VideoQuit();
}

std::vector<std::uint32_t> TestScreen::Pixels() const {
    std::vector<std::uint32_t> out;
    // A window screen has no surface, so it gives an empty result.
    if (!_surface || !_renderer) return out;
    // SDL may still hold queued draw calls; without the flush the surface could lack them.
    SDL_RenderFlush(_renderer);
    const int w = _surface->w, h = _surface->h;
    out.resize(static_cast<std::size_t>(w) * h);
    // Copied row by row because pitch may exceed the w * 4 bytes of pixels in a row.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * w], static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch,
                    static_cast<std::size_t>(w) * 4);
    return out;
}

}  // namespace hl::test
