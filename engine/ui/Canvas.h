#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the world.
//
// Layout happens in reference units of a portrait reference resolution (1080 x 1920). The scale
// factor from reference units to screen pixels blends the width and height ratios
// logarithmically: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), match), with
// match 0.5 by default, so a screen of the reference's shape scales exactly and other shapes
// split the difference. The canvas's rect is the whole screen in reference units.
//
// Canvases are drawn in the Render stage (order 100, after the world and before the present)
// by ascending sortingOrder (higher on top; equal orders in the order they were enabled), each
// tree in hierarchy order. A Canvas under another canvas is drawn as part of its parent.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace hl {

class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    Vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r) { _referenceResolution = r; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The screen's size in reference units.
    Vec2 size() const;
    // The canvas's rect in its own space (pivot at the centre of the screen).
    UiRect ownRect() const;
    // Own space to screen pixels (origin bottom left).
    Affine2D RootMatrix() const;
    // Screen pixels to this canvas's reference units (origin bottom left).
    Vec2 ScreenToCanvas(Vec2 screen) const;

    // True when no enabled Canvas sits above this one.
    bool IsRootCanvas() const;
    static Canvas* RootCanvasOf(const Transform* node);
    // Enabled root canvases on active objects, in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    Vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0.5f;
    Transient<long> _enableSerial;
};

}  // namespace hl
