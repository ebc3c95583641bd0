/*
 * Carries rect, matrix, alpha and touch blocking down a canvas's tree and hands each active
 * object's result to a visitor. Both entry points differ only in how they decide that the canvas
 * is active, then share WalkRoot, which seeds the state from the canvas, and the recursive
 * WalkNode.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace hl {
namespace {
void WalkNode(Transform* node, UiNode parent, bool isRoot,
              const std::function<void(const UiNode&)>& visit) {
    GameObject* go = node->gameObject();
    if (!go->activeSelf()) return;
    UiNode n = parent;
    n.gameObject = go;
    // The root keeps the rect and matrix taken from the canvas itself.
    if (!isRoot) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            n.rect = rt->RectIn(parent.rect);
            n.toScreen = parent.toScreen * rt->LocalMatrix(parent.rect);
        }
    }
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. Blocking, once cleared, stays
        // cleared for all descendants.
        n.alpha *= g->alpha();
        if (!g->blocksRaycasts()) n.isBlockingRaycasts = false;
    }
    if (Button* b = go->GetComponent<Button>(); b && b->DrawScale() != 1.0f) {
        float s = b->DrawScale();
        // Multiplied on the right, the scale acts in the button's own space, and its children
        // inherit it.
        n.toScreen = n.toScreen * Affine2D::TRS(Vec3{}, 0, Vec3{s, s, 1});
    }
    visit(n);
    for (Transform* child : node->children()) WalkNode(child, n, false, visit);
}
}  // namespace

namespace {
void WalkRoot(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    UiNode root;
    root.rect = canvas.ownRect();
    root.toScreen = canvas.RootMatrix();
    root.scaleFactor = canvas.scaleFactor();
    WalkNode(canvas.transform(), root, true, visit);
}
}  // namespace

void UiTree::Walk(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    WalkRoot(canvas, visit);
}

void UiTree::WalkContent(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    if (!canvas.enabled()) return;
    for (const Transform* t = canvas.transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return;
    WalkRoot(canvas, visit);
}

}  // namespace hl
