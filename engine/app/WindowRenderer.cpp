/*
 * Picks the window's renderer in up to two steps: a look at the device folder before any renderer
 * exists, then a question to the GL driver once one does. Both tests are skipped when the user
 * named a driver, and an attempt that leaves no renderer falls through to the software one. The
 * reason text is filled along the way, so the last step can tell whether a cause was already
 * found.
 */
#include "engine/app/WindowRenderer.h"

#include <cctype>
#include <cstring>
#include <system_error>

namespace hl {
namespace {

constexpr unsigned _constGlRenderer = 0x1F01;  // GL_RENDERER

bool IsDriverChosenByUser() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

std::string DriverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

bool IsCpuRasterisedGl() {
    // Without a current context there is no GL driver to ask, so the answer is false and the
    // caller keeps its renderer.
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(_constGlRenderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(text, cpu)) return true;
    return false;
}

bool HasNoGpuDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    auto startsWith = [](const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; };
    std::error_code error;
    // With the error code, a missing dri folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (startsWith(name, "card") || startsWith(name, "renderD")) return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        const std::string name = entry.path().filename().string();
        // "nvidia" has six letters, so name[6] is the first character after it: "nvidia0" counts
        // as a GPU, "nvidiactl" does not.
        if (startsWith(name, "nvidia") && name.size() > 6 && std::isdigit(static_cast<unsigned char>(name[6])))
            return false;
    }
    return true;
#else
    (void)devices;
    return false;
#endif
}

WindowRenderer CreateWindowRenderer(SDL_Window* window) {
    // Read when the window's surface is first made: set before any renderer exists. The
    // environment variable SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WindowRenderer out;
    if (!IsDriverChosenByUser() && HasNoGpuDevice())
        out.why = "software (no GPU device)";
    else
        out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The GL test needs the context that the new renderer made. The renderer is destroyed before
    // the software one is created because SDL allows one renderer per window.
    if (out.renderer && !IsDriverChosenByUser() && IsCpuRasterisedGl()) {
        SDL_DestroyRenderer(out.renderer);
        out.renderer = nullptr;
        out.why = "software (the OpenGL driver rasterises on the CPU)";
    }
    if (!out.renderer) {
        out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (out.why.empty()) out.why = "software (no accelerated renderer)";
    } else {
        out.why = DriverName(out.renderer);
    }
    SDL_RendererInfo info;
    out.isVsynced = out.renderer && SDL_GetRendererInfo(out.renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    return out;
}

}  // namespace hl
