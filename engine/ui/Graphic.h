#pragma once
// Base of the UI's visible elements (Image, RawImage, Text): a colour, whether touches hit it,
// and drawing into its RectTransform's rect.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/UiDraw.h"

namespace hl {

class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // Whether the UI raycast (touches, buttons) sees this graphic.
    bool raycastTarget() const { return _isRaycastTarget; }
    void SetRaycastTarget(bool v) { _isRaycastTarget = v; }
    // Multiplied into the colour while drawing by the widget that owns this graphic (a pressed
    // button's tint). Run-time state: never saved, never copied.
    Color stateTint() const { return _stateTint; }
    void SetStateTint(Color c) { _stateTint = c; }

    RectTransform* rectTransform() const;
    // The colour drawn: colour x state tint, alpha x the canvas groups' alpha.
    Color DrawColor(const UiDrawArgs& args) const;

    virtual void Draw(const UiDrawArgs& args) = 0;

protected:
    static void ReflectGraphic(TypeBuilder<Graphic> t);

    Color _color = Color::White();
    bool _isRaycastTarget = true;
    Transient<Color> _stateTint{Color::White()};
};

}  // namespace hl
