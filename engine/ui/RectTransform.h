#pragma once
// The placement of a UI object inside its parent's rectangle: anchors, pivot, anchored position
// and size delta, in canvas reference units (a 1080 x 1920 portrait screen; see Canvas).
//
// The anchors pick a region of the parent's rect (0..1 on each axis); the rect's size is that
// region's size plus sizeDelta; its pivot sits at the anchor point (interpolated by pivot)
// plus anchoredPosition. Scale and rotation (z) come from the object's Transform and act about
// the pivot; its localPosition is not used by the UI. Objects without a RectTransform between a
// canvas and a UI object pass their parent's rect through unchanged.
//
// A RectTransform added to an object on the Default layer (0) moves it to layer 5, the user
// interface layer, which touch input uses to tell UI touches from drawing.
#include <array>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace hl {

class Canvas;

class RectTransform : public Component {
public:
    static constexpr int _constUiLayer = 5;
    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v) { _anchorMin = v; }
    Vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v) { _anchorMax = v; }
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 v) { _pivot = v; }
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v) { _sizeDelta = v; }
    // Anchors and offsets in one call (both anchors at `anchor`).
    void SetAnchors(Vec2 anchor) { _anchorMin = _anchorMax = anchor; }

    // This rect in its own space, relative to the pivot (x = -pivot.x * width).
    UiRect rect() const;
    // The rect given the parent's rect (in the parent's own space).
    UiRect RectIn(const UiRect& parentRect) const;
    // Maps this object's own space into its parent's own space.
    Affine2D LocalMatrix(const UiRect& parentRect) const;
    // Maps this object's own space to screen pixels (origin bottom left).
    Affine2D ScreenMatrix() const;
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> ScreenCorners() const;
    // The root canvas this object is drawn by, or null.
    Canvas* canvas() const;

    void Awake() override;

    // Own-space rect and screen matrix of any UI node (with or without a RectTransform).
    // False when the node is not under a canvas.
    static bool Place(const Transform* node, Affine2D& toScreen, UiRect& rect);

private:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
};

}  // namespace hl
