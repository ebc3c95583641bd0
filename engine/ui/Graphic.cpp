/*
 * Supplies what visible elements share: access to their rect, the final draw colour and the
 * loading of the common fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor(const UiDrawArgs& args) const {
    Color t = _stateTint;
    // Channels multiply, so alphas of 0.8, 0.5 and 0.5 give 0.2; the stored colour is untouched
    // and a tint can be undone.
    return {_color.r * t.r, _color.g * t.g, _color.b * t.b, _color.a * t.a * args.alpha};
}

void Graphic::ReflectGraphic(TypeBuilder<Graphic> t) {
    t.Custom("color", [](Graphic& g, const Json& j, LoadContext& ctx) {
         return FieldCodec<Color>::Read(j, g._color, ctx);
     }).Custom("raycastTarget", [](Graphic& g, const Json& j, LoadContext& ctx) {
        return FieldCodec<bool>::Read(j, g._isRaycastTarget, ctx);
    });
}

}  // namespace hl
