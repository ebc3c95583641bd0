#pragma once
// A screen for drawing tests: SDL's software renderer on a surface in memory, or a hidden window
// on the display (DISPLAY, e.g. Xvfb). For its life the engine draws with it: the engine is reset,
// Screen takes its size and the render context its renderer; on destruction the engine's objects
// go first, while the renderer they draw with still exists, then the render context, the renderer
// and the surface or window, and Screen gets its old size back.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace hl::test {

class TestScreen {
public:
    // A surface of the given size and pixel format, drawn by the software renderer.
    TestScreen(int width, int height, std::uint32_t format = Texture::storageFormat);
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
    ~TestScreen();

    // A hidden window of the given size and the renderer SDL picks for it with `rendererFlags`.
    struct HiddenWindow {
        std::uint32_t rendererFlags = 0;
    };
    TestScreen(int width, int height, HiddenWindow window);

    // Whether the renderer was made; else `failure()` says why.
    explicit operator bool() const { return _renderer != nullptr; }
    // Why there is no renderer: "" when there is one; for a window, no display is a failure too.
    const std::string& failure() const { return _failure; }
    // For a window: there was a display (DISPLAY set and X11 video started), so a failure is the
    // window's or the renderer's own and not a reason to skip.
    bool hasDisplay() const { return _hasDisplay; }

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }  // null for a window
    SDL_Window* window() const { return _window; }     // null for a surface

    // The surface's pixels, row after row, once the renderer has drawn everything queued.
    std::vector<std::uint32_t> Pixels() const;

private:
    void Attach(int width, int height);

    SDL_Surface* _surface = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _hasDisplay = false;
    bool _isVideoStarted = false;
    std::string _failure;
    int _oldWidth = 0, _oldHeight = 0;
};

}  // namespace hl::test
