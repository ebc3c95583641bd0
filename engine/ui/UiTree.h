#pragma once
// Walks a canvas's active objects in drawing order (parents before children, children in
// hierarchy order) with each object's own-space rect, its map to screen pixels, the alpha of
// its canvas groups and whether it may catch touches. Drawing and raycasting share it.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace hl {

class Canvas;
class GameObject;

struct UiNode {
    GameObject* gameObject = nullptr;
    Affine2D toScreen;
    UiRect rect;
    float alpha = 1;
    bool isBlockingRaycasts = true;
    float scaleFactor = 1;
};

class UiTree {
public:
    static void Walk(Canvas& canvas, const std::function<void(const UiNode&)>& visit);
    // The same for a canvas of content that is not live yet (a template): by the objects' own
    // active flags, the canvas counting as active when it and its parents are.
    static void WalkContent(Canvas& canvas, const std::function<void(const UiNode&)>& visit);
};

}  // namespace hl
