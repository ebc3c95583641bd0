/*
 * Holds the current renderer with a generation number, which owners of native textures compare
 * with their own to learn whether a cached handle still belongs to it.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {
SDL_Renderer* g_renderer = nullptr;
unsigned g_generation = 1;
unsigned g_frameFormat = Texture::storageFormat;

unsigned FrameFormatOf(SDL_Renderer* renderer) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // Palette and FourCC formats, and those not 4 bytes a pixel (RGB565 has 2), fall back to the
    // storage format, as does a renderer without a window.
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) ||
        SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4)
        return Texture::storageFormat;
    return format;
}
}  // namespace

void RenderContext::Init(SDL_Renderer* renderer) {
    if (renderer == g_renderer) return;
    // Must come before the generation changes: ReleaseTargets destroys the frame only while their
    // generations match, so the texture would otherwise be dropped without being freed.
    RenderSystem::ReleaseTargets();
    g_renderer = renderer;
    g_frameFormat = FrameFormatOf(renderer);
    ++g_generation;
}

unsigned RenderContext::frameFormat() {
    return g_frameFormat;
}

void RenderContext::Shutdown() {
    RenderSystem::ReleaseTargets();
    g_renderer = nullptr;
    ++g_generation;
}

SDL_Renderer* RenderContext::renderer() {
    return g_renderer;
}
unsigned RenderContext::generation() {
    return g_generation;
}
int RenderContext::outputWidth() {
    return Screen::width();
}
int RenderContext::outputHeight() {
    return Screen::height();
}

}  // namespace hl
