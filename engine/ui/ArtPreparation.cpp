/*
 * Collects the textures that a set of object trees would draw, has them rasterised in the
 * background, then uploads them in small batches. Start gathers the shown objects and passes each
 * sprite with its scales to Add, which queues textures not yet rasterised. Advance must then be
 * called repeatedly, since each call uploads only what is ready and fits the time budget.
 */
#include "engine/ui/ArtPreparation.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiTree.h"

namespace hl {
namespace {
// The objects of the trees whose own active flags, and their parents', are all set.
std::vector<GameObject*> ShownObjects(const std::vector<const GameObject*>& roots) {
    std::vector<GameObject*> out;
    for (const GameObject* root : roots) {
        if (!root || !root->activeSelf()) continue;
        out.push_back(const_cast<GameObject*>(root));
        // The list doubles as the work queue: the walk starts at the root just added, so earlier
        // trees are not visited again, and children appended here are reached later. It goes by
        // index because push_back can move the storage.
        for (std::size_t i = out.size() - 1; i < out.size(); ++i)
            for (Transform* child : out[i]->transform()->children())
                if (child->gameObject()->activeSelf()) out.push_back(child->gameObject());
    }
    return out;
}

Camera* MainCameraOf(const std::vector<GameObject*>& objects) {
    Camera* first = nullptr;
    for (GameObject* o : objects)
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) {
            // An enabled camera tagged MainCamera wins at once; otherwise the first enabled camera
            // found is used.
            if (o->CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    return first;
}
}  // namespace

void ArtPreparation::Add(const std::shared_ptr<const Sprite>& sprite, float screenScale, float viewScale) {
    Texture* t = sprite->SourceFor(screenScale, viewScale).texture;
    if (!t || t->IsRasterised()) return;
    // Sprites can share a texture, so pictures are compared by texture, not by sprite. Each
    // texture is then queued and counted once in the progress.
    for (const Picture& p : _pictures)
        if (p.sprite->SourceFor(p.screenScale, p.viewScale).texture == t) return;
    t->RasteriseSoon();
    _pictures.push_back({sprite, screenScale, viewScale});
}

void ArtPreparation::Start(const std::vector<const GameObject*>& roots) {
    _isStarted = true;
    SDL_Renderer* renderer = RenderContext::renderer();
    if (!renderer) return;  // nothing is drawn: nothing to prepare
    std::vector<GameObject*> objects = ShownObjects(roots);

    if (Camera* camera = MainCameraOf(objects)) {
        RenderView view = camera->View();
        view.renderer = renderer;
        for (GameObject* o : objects) {
            // Layer 5 is tested against bit 32 of the culling mask. A layer outside 0 to 31 has no
            // bit, so the shift is avoided and the object is kept.
            if (o->layer() >= 0 && o->layer() < 32 && !(view.cullingMask & (1 << o->layer()))) continue;
            for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) {
                float screenScale = 1, viewScale = 1;
                if (r->enabled() && r->ScalesInView(view, screenScale, viewScale))
                    Add(r->sprite(), screenScale, viewScale);
            }
        }
    }

    for (GameObject* o : objects) {
        Canvas* canvas = o->GetComponent<Canvas>();
        if (!canvas || !canvas->IsRootCanvas()) continue;
        UiTree::WalkContent(*canvas, [&](const UiNode& n) {
            if (n.alpha <= 0) return;
            UiDrawArgs args{renderer, n.toScreen, n.rect, n.alpha, n.scaleFactor, Screen::height()};
            for (Image* image : n.gameObject->GetComponents<Image>()) {
                float screenScale = 1, viewScale = 1;
                if (image->enabled() && image->SpriteScales(args, screenScale, viewScale))
                    Add(image->sprite(), screenScale, viewScale);
            }
        });
    }
}

float ArtPreparation::Advance() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (Picture& p : _pictures) {
        if (p.isUploaded) continue;
        Texture* t = p.sprite->SourceFor(p.screenScale, p.viewScale).texture;
        if (t && !t->IsRasterised()) {
            // The picture stays unmarked, so the next call looks at it again while later ones that
            // are ready still go ahead.
            t->RasteriseSoon();  // made anew if the sprite let the texture go meanwhile
            continue;
        }
        if (t) t->NativeTexture();
        // A picture whose texture is now null is marked too; otherwise the fraction could never
        // reach 1.
        p.isUploaded = true;
        _uploaded++;
        // The time is checked after the upload, so one slow picture cannot stall progress for
        // good.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= _constUploadBudgetMs)
            break;
    }
    return _pictures.empty() ? 1.0f : static_cast<float>(_uploaded) / static_cast<float>(_pictures.size());
}

}  // namespace hl
