/*
 * Hit-tests a screen point by walking the canvases in drawing order, after bringing the layout up
 * to date, and collecting matches into one list that is reversed at the end.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace hl {

std::vector<UiRaycastResult> UiRaycaster::RaycastAll(Vec2 screen) {
    UiLayout::ApplyAll();
    std::vector<UiRaycastResult> drawOrder;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        int order = canvas->sortingOrder();
        UiTree::Walk(*canvas, [&](const UiNode& n) {
            // Skips this object only; its children are still visited, but they inherit the cleared
            // flag.
            if (!n.isBlockingRaycasts) return;
            const Affine2D& m = n.toScreen;
            if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;  // scaled to nothing
            // Testing in the object's own space lets a plain rect check handle rotation.
            Vec2 local = m.Inverse().Apply(screen);
            if (!n.rect.Contains(local)) return;
            for (Graphic* g : n.gameObject->GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget())
                    drawOrder.push_back({n.gameObject, g, n.gameObject->layer(), order, screen});
        });
    }
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}

}  // namespace hl
