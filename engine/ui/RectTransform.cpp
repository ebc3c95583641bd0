/*
 * Computes where UI objects lie on the screen. Place climbs from a node to its root canvas and, on
 * the way back down, derives each rect from the parent's rect and multiplies the local matrices
 * together. Nothing is cached here, so every query walks the ancestors again and sees the current
 * anchors and sizes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hl {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}
HL_REGISTER_COMPONENT(RectTransform);

void RectTransform::Awake() {
    // Only the default layer is replaced; a layer chosen before stays.
    if (gameObject()->layer() == 0) gameObject()->SetLayer(_constUiLayer);
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    // A parent width of 1000 with anchors 0.25 to 0.75 and size delta -100 gives width 400; with
    // pivot 0.5 the rect starts at x -200.
    Vec2 size{parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
              parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
    Affine2D m;
    UiRect parentRect;
    const Transform* parent = transform()->parent();
    if (parent) Place(parent, m, parentRect);
    return RectIn(parentRect);
}

Affine2D RectTransform::LocalMatrix(const UiRect& parentRect) const {
    Vec2 anchorLow = parentRect.PointAt(_anchorMin);
    Vec2 anchorHigh = parentRect.PointAt(_anchorMax);
    // The pivot picks the point between the anchors: for anchors at x 0 and 800, a pivot of 0.25
    // gives 200, to which the anchored position is added.
    Vec2 anchorPoint{Lerp(anchorLow.x, anchorHigh.x, _pivot.x),
                     Lerp(anchorLow.y, anchorHigh.y, _pivot.y)};
    Vec2 p = anchorPoint + _anchoredPosition;
    const Transform* t = transform();
    return Affine2D::TRS(Vec3(p.x, p.y, 0), t->localRotation(), t->localScale());
}

bool RectTransform::Place(const Transform* node, Affine2D& toScreen, UiRect& rect) {
    const GameObject* go = node->gameObject();
    // Only a root canvas ends the climb; a nested one is placed like any other node.
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->IsRootCanvas()) {
        rect = c->ownRect();
        toScreen = c->RootMatrix();
        return true;
    }
    // The top was reached without a root canvas: the matrices below are then relative to this
    // node, not to the screen.
    if (!node->parent()) {
        toScreen = Affine2D{};
        rect = {};
        return false;
    }
    Affine2D parentMatrix;
    UiRect parentRect;
    bool isUnderCanvas = Place(node->parent(), parentMatrix, parentRect);
    const RectTransform* rt = go->GetComponent<RectTransform>();
    // The node's own Transform is skipped as well, so its scale and rotation do not reach its
    // children.
    if (!rt) {
        toScreen = parentMatrix;
        rect = parentRect;
        return isUnderCanvas;
    }
    rect = rt->RectIn(parentRect);
    // The local matrix applies first, then the parent's; swapping them would misplace rotated or
    // scaled parents.
    toScreen = parentMatrix * rt->LocalMatrix(parentRect);
    return isUnderCanvas;
}

Affine2D RectTransform::ScreenMatrix() const {
    Affine2D m;
    UiRect r;
    Place(transform(), m, r);
    return m;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Affine2D m;
    UiRect r;
    Place(transform(), m, r);
    // Each corner is mapped by itself, so the result also holds for a rotated rect.
    return {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
            m.Apply({r.x, r.y + r.height})};
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootCanvasOf(transform());
}

}  // namespace hl
