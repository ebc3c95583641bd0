/*
 * Turns pointer events into clicks and a pressed look. OnPointerDown sets the held and over flags,
 * IsPressed combines them for RefreshLook and DrawScale, and OnPointerUp clears them and may call
 * Click. Interactability is worked out at each query, so a change during a press takes effect at
 * once.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hl {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::_isInteractable)
        .Field("transition", &Button::_transition)
        .Field("targetGraphic", &Button::_targetGraphic)
        .Field("normalColor", &Button::_normalColor)
        .Field("pressedColor", &Button::_pressedColor)
        .Field("disabledColor", &Button::_disabledColor)
        .Field("pressedScale", &Button::_pressedScale)
        .Field("onClick", &Button::_onClickCalls);
}
HL_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
    return _isInteractable && isActiveAndEnabled() && CanvasGroup::IsInteractable(transform());
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    // With no target assigned, or one that no longer resolves, the graphic on the button's own
    // object is used.
    return GetComponent<Graphic>();
}

float Button::DrawScale() const {
    return (_transition == ButtonTransition::Scale && IsPressed() && IsInteractable())
               ? _pressedScale
               : 1.0f;
}

void Button::RefreshLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (_transition != ButtonTransition::ColorTint) {
        // Replaces any tint left from an earlier ColorTint transition.
        g->SetStateTint(Color::White());
        return;
    }
    if (!IsInteractable())
        g->SetStateTint(_disabledColor);
    else if (IsPressed())
        g->SetStateTint(_pressedColor);
    else
        g->SetStateTint(_normalColor);
}

void Button::Press() {
    if (IsInteractable()) Click();
}

void Button::Click() {
    InvokeContentCalls(_onClickCalls, gameObject());
    _onClick.Invoke();
}

void Button::OnPointerDown() {
    if (!IsInteractable()) return;
    _isHeld = true;
    _isPointerOver = true;
}

void Button::OnPointerUp(bool isOverThis) {
    // The flag is saved and both are cleared before Click, so listeners already see the button as
    // released.
    bool wasHeld = _isHeld;
    _isHeld = false;
    _isPointerOver = false;
    if (wasHeld && isOverThis && IsInteractable()) Click();
}

void Button::OnDisable() {
    // Drops a press under way, so a release after the button is enabled again does not click.
    _isHeld = false;
    _isPointerOver = false;
}

}  // namespace hl
