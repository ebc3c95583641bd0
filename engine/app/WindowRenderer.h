#pragma once
// Chooses and makes the renderer of a window.
//
// The GPU's renderer when there is a GPU; SDL's software renderer otherwise, or when the only
// "accelerated" one rasterises on the CPU itself (Mesa's llvmpipe or softpipe, as under Xvfb or
// in a virtual machine): there it costs several times the software renderer for the same frame
// (its own copy of every texture, a full-screen upload and copy at every present). A renderer
// named by SDL_RENDER_DRIVER is taken as it comes.
//
// The software renderer hands its picture straight to the window system (under X11 through
// MIT-SHM) instead of through a second, OpenGL renderer backing the window's surface, SDL's
// default: on a CPU rasteriser that costs ~110 ms and ~85 MB at start-up and 8 ms a frame at
// 540 x 960, 24 ms at 1080 x 1920. The environment variable SDL_FRAMEBUFFER_ACCELERATION still
// overrides this.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace hl {

struct WindowRenderer {
    SDL_Renderer* renderer = nullptr;
    // Presenting waits for the display. Never for SDL's software renderer: it reports vsync
    // whether or not anything waits, so the app paces its frames itself.
    bool isVsynced = false;
    std::string why;  // for the log: the driver, and why the software one when it is used
};

WindowRenderer CreateWindowRenderer(SDL_Window* window);

// True when the GL context current now rasterises on the CPU (llvmpipe, softpipe, swrast).
bool IsCpuRasterisedGl();

// True on Linux when `devices` (/dev) shows no GPU a GL driver could drive: no DRM card or
// render node under dri/, no NVIDIA device. Mesa then rasterises on the CPU, so the software
// renderer is taken without making the GL one first to ask it (under Xvfb that costs ~200 ms of
// start-up: the GL context loads LLVM). False elsewhere.
bool HasNoGpuDevice(const std::filesystem::path& devices = "/dev");

}  // namespace hl
