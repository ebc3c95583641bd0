#pragma once
// Where a UI element is on the screen, for tests that tap it with a real touch.
#include <optional>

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

}  // namespace hl
