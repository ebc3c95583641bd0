#include "engine/ui/UiRenderer.h"

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace hl {
namespace {
// Registered once for the life of the program; ResetEngineState keeps hooks.
struct HookRegistration {
    HookRegistration() {
        FrameHooks::Add(
            FrameStage::Render, [] { UiRenderer::DrawAll(); }, UiRenderer::_constRenderOrder);
    }
};
HookRegistration g_hooks;

// Asked by the world before it draws its screen cameras.
struct CoverRegistration {
    CoverRegistration() {
        RenderSystem::SetScreenCoverTest([] { return UiRenderer::ScreenCover() != nullptr; });
    }
};
CoverRegistration g_cover;

// The canvas holding `cover` among `canvases` (its index), or the count when none does.
std::size_t CanvasOf(const std::vector<Canvas*>& canvases, const Graphic* cover) {
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (cover && cover->gameObject() && (cover->gameObject() == canvases[i]->gameObject() ||
                                             cover->gameObject()->transform()->IsChildOf(canvases[i]->transform())))
            return i;
    return canvases.size();
}
}  // namespace

Graphic* UiRenderer::ScreenCover() {
    SDL_Renderer* renderer = RenderContext::renderer();
    if (!renderer) return nullptr;
    UiLayout::ApplyAll();
    const int width = Screen::width(), height = Screen::height();
    Graphic* cover = nullptr;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        UiTree::Walk(*c, [&](const UiNode& n) {
            if (n.alpha <= 0) return;
            Image* image = n.gameObject->GetComponent<Image>();
            if (!image || !image->enabled()) return;
            if (Button* b = n.gameObject->GetComponent<Button>()) b->RefreshLook();
            UiDrawArgs args{renderer, n.toScreen, n.rect, n.alpha, n.scaleFactor, height};
            if (image->HidesTarget(args, width, height)) cover = image;
        });
    return cover;
}

void UiRenderer::DrawAll() {
    if (!RenderContext::IsAvailable()) return;
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    if (canvases.empty()) return;
    RenderSystem::BindScreenTarget();
    // As the world does (RenderSystem::RenderFrame): art new to this frame rasterises on the
    // workers while the canvases draw without it; then the frame is drawn again, whole (the world
    // too, as translucent UI must not be blended twice).
    const Graphic* cover = CoverOverTheWorld();
    Texture::BeginGathering();
    DrawCanvases(canvases, cover);
    if (Texture::EndGathering() == 0) return;
    RenderSystem::RenderFrame();
    RenderSystem::BindScreenTarget();
    DrawCanvases(canvases, CoverOverTheWorld());
}

const Graphic* UiRenderer::CoverOverTheWorld() {
    const Graphic* cover = ScreenCover();  // lays the canvases out first
    // The world left its cameras out for a cover that is gone since (something changed the UI
    // in between): it is drawn now, under everything.
    if (!cover && RenderSystem::wereScreenCamerasHidden()) {
        RenderSystem::RenderFrame();
        RenderSystem::BindScreenTarget();
    }
    return cover;
}

void UiRenderer::DrawCanvases(const std::vector<Canvas*>& canvases, const Graphic* cover) {
    const std::size_t first = CanvasOf(canvases, cover);
    for (std::size_t i = first < canvases.size() ? first : 0; i < canvases.size(); ++i)
        DrawCanvasFrom(*canvases[i], i == first ? cover : nullptr);
}

void UiRenderer::DrawCanvas(Canvas& canvas) { DrawCanvasFrom(canvas, nullptr); }

void UiRenderer::DrawCanvasFrom(Canvas& canvas, const Graphic* from) {
    SDL_Renderer* renderer = RenderContext::renderer();
    if (!renderer) return;
    int screenHeight = Screen::height();
    bool isDrawing = from == nullptr;
    UiTree::Walk(canvas, [&](const UiNode& n) {
        if (n.alpha <= 0) return;
        if (Button* b = n.gameObject->GetComponent<Button>()) b->RefreshLook();
        UiDrawArgs args{renderer, n.toScreen, n.rect, n.alpha, n.scaleFactor, screenHeight};
        for (Graphic* g : n.gameObject->GetComponents<Graphic>()) {
            isDrawing = isDrawing || g == from;
            if (isDrawing && g->enabled()) g->Draw(args);
        }
    });
}

}  // namespace hl
