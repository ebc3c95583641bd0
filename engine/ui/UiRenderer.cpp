#include "engine/ui/UiRenderer.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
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
}  // namespace

void UiRenderer::DrawAll() {
    if (!RenderContext::IsAvailable()) return;
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    if (canvases.empty()) return;
    RenderSystem::BindScreenTarget();
    UiLayout::ApplyAll();
    // As the world does (RenderSystem::RenderFrame): art new to this frame rasterises on the
    // workers while the canvases draw without it; then the frame is drawn again, whole (the world
    // too, as translucent UI must not be blended twice).
    Texture::BeginGathering();
    for (Canvas* c : canvases) DrawCanvas(*c);
    if (Texture::EndGathering() == 0) return;
    RenderSystem::RenderFrame();
    RenderSystem::BindScreenTarget();
    for (Canvas* c : canvases) DrawCanvas(*c);
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
    SDL_Renderer* renderer = RenderContext::renderer();
    if (!renderer) return;
    int screenHeight = Screen::height();
    UiTree::Walk(canvas, [&](const UiNode& n) {
        if (n.alpha <= 0) return;
        if (Button* b = n.gameObject->GetComponent<Button>()) b->RefreshLook();
        UiDrawArgs args{renderer, n.toScreen, n.rect, n.alpha, n.scaleFactor, screenHeight};
        for (Graphic* g : n.gameObject->GetComponents<Graphic>())
            if (g->enabled()) g->Draw(args);
    });
}

}  // namespace hl
