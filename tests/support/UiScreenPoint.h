#pragma once
// Where a UI element is on the screen, for tests that tap it with a real touch.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace hl {

// The centre of the object's rect in screen pixels (origin bottom left); none when the object
// is not drawn by an active canvas.
inline std::optional<Vec2> ScreenCentreOf(const GameObject* object) {
    std::optional<Vec2> found;
    UiLayout::ApplyAll();  // as before a raycast: grids place their children first
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->IsRootCanvas()) continue;  // nested canvases are walked with their root
        UiTree::Walk(*canvas, [&](const UiNode& node) {
            if (node.gameObject == object) found = node.toScreen.Apply(node.rect.center());
        });
        if (found) break;
    }
    return found;
}

// Every node drawn by an active root canvas, with its rect's bounds in screen pixels.
struct UiScreenBox {
    GameObject* object = nullptr;
    UiRect box;
};
inline std::vector<UiScreenBox> DrawnUiBoxes() {
    std::vector<UiScreenBox> boxes;
    UiLayout::ApplyAll();
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->IsRootCanvas()) continue;
        UiTree::Walk(*canvas, [&](const UiNode& node) {
            Vec2 a = node.toScreen.Apply(node.rect.min()), b = node.toScreen.Apply(node.rect.max());
            Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
            boxes.push_back({node.gameObject, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
        });
    }
    return boxes;
}

inline bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace hl
