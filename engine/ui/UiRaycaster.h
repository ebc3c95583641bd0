#pragma once
// Finds every UI element under a screen point: the graphics marked as raycast targets on active
// objects of active canvases whose rect contains the point (rotation and scale included), under
// no canvas group that lets touches through. Results are topmost first: canvases by descending
// sorting order, within a canvas the later-drawn first. Transparent graphics still count.
#include <vector>

#include "engine/core/Math.h"

namespace hl {

class GameObject;
class Graphic;

struct UiRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int layer = 0;         // the object's layer (UI objects are on layer 5)
    int sortingOrder = 0;  // of the canvas
    Vec2 screenPosition;
};

class UiRaycaster {
public:
    // `screen` in pixels with the origin at the bottom left (touch coordinates).
    static std::vector<UiRaycastResult> RaycastAll(Vec2 screen);
};

}  // namespace hl
