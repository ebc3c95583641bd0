#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

SDL_Texture* g_frame = nullptr;
unsigned g_frameGeneration = 0;
int g_frameW = 0, g_frameH = 0;
int g_lastDrawCount = 0;
SDL_Rect g_presentArea{0, 0, 0, 0};
bool (*g_isScreenCovered)() = nullptr;
bool g_wereScreenCamerasHidden = false;

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The frame is the whole window: no bars, nothing scaled.
bool FillsWindow(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w != RenderContext::outputWidth() || h != RenderContext::outputHeight()) return false;
    const SDL_Rect& a = g_presentArea;
    return a.w <= 0 || a.h <= 0 || (a.x == 0 && a.y == 0 && a.w == w && a.h == h);
}

// Window renderers draw the screen into an off-screen frame (see the header), except the
// software renderer when the frame fills its window: its window surface keeps the picture after
// present, so it is drawn there straight and the full-screen copy of every present is saved.
bool UsesFrameTarget(SDL_Renderer* r) {
    SDL_Window* window = SDL_RenderGetWindow(r);
    if (!window || !SDL_RenderTargetSupported(r)) return false;
    return !IsSoftware(r) || !FillsWindow(window);
}

SDL_Texture* FrameTarget(SDL_Renderer* r) {
    int w = RenderContext::outputWidth(), h = RenderContext::outputHeight();
    if (g_frame && g_frameGeneration == RenderContext::generation() && g_frameW == w &&
        g_frameH == h)
        return g_frame;
    RenderSystem::ReleaseTargets();
    g_frame = SDL_CreateTexture(r, RenderContext::frameFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    g_frameGeneration = RenderContext::generation();
    g_frameW = w;
    g_frameH = h;
    return g_frame;
}

// The lists of renderers a camera draws, kept from frame to frame so that drawing allocates
// nothing; a camera drawn while another draws (a photo from inside a frame) takes the next one.
std::deque<std::vector<Renderer2D*>> g_visibleLists;  // a deque: growing keeps the lists in use
std::size_t g_visibleDepth = 0;

std::vector<Renderer2D*>& VisibleList() {
    if (g_visibleLists.size() <= g_visibleDepth) g_visibleLists.resize(g_visibleDepth + 1);
    std::vector<Renderer2D*>& list = g_visibleLists[g_visibleDepth++];
    list.clear();
    return list;
}
void ReleaseVisibleList() { --g_visibleDepth; }

// Registered once for the life of the program; ResetEngineState keeps hooks.
struct HookRegistration {
    HookRegistration() {
        FrameHooks::Add(
            FrameStage::AfterUpdate,
            [] { RenderSystem::SimulateParticles(static_cast<float>(Time::deltaTime())); }, 50);
        FrameHooks::Add(
            FrameStage::Render, [] { RenderSystem::RenderFrame(); }, RenderSystem::_renderOrder);
        FrameHooks::Add(
            FrameStage::Render, [] { RenderSystem::Present(); }, RenderSystem::_presentOrder);
    }
};
HookRegistration g_hooks;

}  // namespace

void RenderSystem::ReleaseTargets() {
    if (g_frame && g_frameGeneration == RenderContext::generation()) SDL_DestroyTexture(g_frame);
    g_frame = nullptr;
}

void RenderSystem::BindScreenTarget() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return;
    if (UsesFrameTarget(r)) {
        SDL_SetRenderTarget(r, FrameTarget(r));
    } else {
        if (g_frame) ReleaseTargets();  // the window grew back to the frame's size
        SDL_SetRenderTarget(r, nullptr);
    }
    SDL_RenderSetViewport(r, nullptr);
}

void RenderSystem::RenderCamera(Camera& camera) {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return;
    RenderView view = camera.View();
    view.renderer = r;
    RenderTexture* target = camera.targetTexture();
    if (target) {
        SDL_Texture* native = target->NativeTarget();
        if (!native) return;
        SDL_SetRenderTarget(r, native);
        SDL_RenderSetViewport(r, nullptr);
    } else {
        BindScreenTarget();
    }
    std::vector<Renderer2D*>& visible = VisibleList();
    for (Renderer2D* renderer : Renderer2D::enabledRenderers()) {
        if (!renderer->isActiveAndEnabled()) continue;
        int layer = renderer->gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(view.cullingMask & (1 << layer))) continue;
        visible.push_back(renderer);
    }
    std::sort(visible.begin(), visible.end(), Renderer2D::DrawsBefore);
    // What an opaque picture over the whole target hides (a background over the scene's
    // background, the clear) is not drawn.
    std::size_t first = 0;
    bool isHidden = false;
    for (std::size_t i = visible.size(); i-- > 0 && !isHidden;)
        if (visible[i]->HidesView(view)) {
            first = i;
            isHidden = true;
        }
    if (camera.clearFlags() == CameraClearFlags::SolidColor && !isHidden) {
        SDL_Color c = ToSDLColor(camera.backgroundColor());
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderClear(r);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < visible.size(); ++i) visible[i]->Draw(view);
    g_lastDrawCount = static_cast<int>(visible.size() - first);
    ReleaseVisibleList();

    // Later drawing (the UI, the next camera) goes to the screen unless it says otherwise.
    if (target) BindScreenTarget();
}

void RenderSystem::RenderFrame() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return;
    // Art new to this frame goes to the workers while the cameras draw without it; then they
    // draw again, whole, waiting only for what is still being rasterised.
    Texture::BeginGathering();
    DrawCameras(r);
    if (Texture::EndGathering() > 0) DrawCameras(r);
}

void RenderSystem::DrawCameras(SDL_Renderer* r) {
    auto cameras = Camera::allCameras();
    BindScreenTarget();
    // Cameras drawing into textures still draw under a cover: their pictures may be shown on it.
    const bool isHidden = g_isScreenCovered && g_isScreenCovered();
    g_wereScreenCamerasHidden = isHidden;
    bool isScreenCovered = isHidden || std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
        return !c->targetTexture() && c->clearFlags() == CameraClearFlags::SolidColor;
    });
    if (!isScreenCovered) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    for (Camera* c : cameras)
        if (!isHidden || c->targetTexture()) RenderCamera(*c);
    BindScreenTarget();
}

void RenderSystem::SetScreenCoverTest(bool (*isScreenCovered)()) { g_isScreenCovered = isScreenCovered; }

bool RenderSystem::wereScreenCamerasHidden() { return g_wereScreenCamerasHidden; }

void RenderSystem::Present() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return;
    if (UsesFrameTarget(r)) {
        SDL_Texture* frame = FrameTarget(r);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        if (g_presentArea.w > 0 && g_presentArea.h > 0) {
            // Bars around the portrait play area, in the colour of the scene's sky.
            const Color bars = Camera::main() ? Camera::main()->backgroundColor() : Color(0, 0, 0, 1);
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(bars.r * 255), static_cast<Uint8>(bars.g * 255),
                                   static_cast<Uint8>(bars.b * 255), 255);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, frame, nullptr, &g_presentArea);
        } else {
            SDL_RenderCopy(r, frame, nullptr, nullptr);
        }
        SDL_RenderPresent(r);
        SDL_SetRenderTarget(r, frame);
    } else {
        SDL_RenderPresent(r);
    }
}

void RenderSystem::SetPresentArea(int x, int y, int w, int h) { g_presentArea = SDL_Rect{x, y, w, h}; }

void RenderSystem::SimulateParticles(float dt) {
    // Copy: a system may be disabled or destroyed by code reacting to it (the copy keeps its
    // storage from frame to frame).
    static std::vector<Renderer2D*> renderers;
    renderers.assign(Renderer2D::enabledRenderers().begin(), Renderer2D::enabledRenderers().end());
    for (Renderer2D* r : renderers)
        if (auto* ps = r->AsParticleSystem(); ps && ps->isActiveAndEnabled())
            ps->Simulate(dt);
}

std::shared_ptr<Texture> RenderSystem::CaptureScreen() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, UsesFrameTarget(r) ? FrameTarget(r) : nullptr);
    auto picture = Texture::ReadCurrentTarget();
    SDL_SetRenderTarget(r, previous);
    return picture;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    auto picture = CaptureScreen();
    return picture && picture->SavePNG(path);
}

int RenderSystem::lastDrawCount() {
    return g_lastDrawCount;
}

}  // namespace hl
