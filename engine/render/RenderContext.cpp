#include "engine/render/RenderContext.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"

namespace hl {
namespace {
SDL_Renderer* g_renderer = nullptr;
unsigned g_generation = 1;
}  // namespace

void RenderContext::Init(SDL_Renderer* renderer) {
    if (renderer == g_renderer) return;
    RenderSystem::ReleaseTargets();
    g_renderer = renderer;
    ++g_generation;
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
