/*
 * Rewrites the size delta, and for the two parent modes the anchors and position too, of the
 * RectTransform on the same object so that its rect gets the wanted ratio. It works from the
 * parent's present rect, so fitters on ancestors have to be applied first.
 */
#include "engine/ui/ProportionFitter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void ProportionFitter::Reflect(TypeBuilder<ProportionFitter>& t) {
    t.Field("aspectMode", &ProportionFitter::_aspectMode)
        .Field("aspectRatio", &ProportionFitter::_aspectRatio);
}
HL_REGISTER_COMPONENT(ProportionFitter);

void ProportionFitter::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isActiveAndEnabled() || _aspectMode == AspectMode::None || _aspectRatio <= 0)
        return;
    Affine2D m;
    UiRect parent;
    if (transform()->parent()) RectTransform::Place(transform()->parent(), m, parent);
    // The part of the size that comes from the anchors. A wanted size minus this is the size delta
    // to set.
    Vec2 spanned{parent.width * (rt->anchorMax().x - rt->anchorMin().x),
                 parent.height * (rt->anchorMax().y - rt->anchorMin().y)};
    UiRect own = rt->RectIn(parent);
    Vec2 delta = rt->sizeDelta();
    switch (_aspectMode) {
        case AspectMode::WidthControlsHeight:
            // Own width 300 at ratio 1.5 wants height 200; if the anchors already span 150, the
            // delta becomes 50.
            rt->SetSizeDelta({delta.x, own.width / _aspectRatio - spanned.y});
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeDelta({own.height * _aspectRatio - spanned.x, delta.y});
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            // With stretched anchors and no offset the pivot decides where the rect sits; 0.5
            // centres it.
            rt->SetAnchoredPosition({0, 0});
            bool isWider = parent.height > 0 && parent.width / parent.height > _aspectRatio;
            // Fitting takes the parent's shorter side relative to the ratio, covering takes the
            // other. For a 200 x 100 parent at ratio 1, FitInParent gives 100 x 100 (delta -100,
            // 0) and EnvelopeParent 200 x 200 (delta 0, 100).
            bool byHeight = (_aspectMode == AspectMode::FitInParent) == isWider;
            Vec2 size = byHeight ? Vec2{parent.height * _aspectRatio, parent.height}
                                 : Vec2{parent.width, parent.width / _aspectRatio};
            rt->SetSizeDelta({size.x - parent.width, size.y - parent.height});
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace hl
