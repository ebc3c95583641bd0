#pragma once
// A pressable UI element. A press starts on the button and clicks when the finger lifts over the
// same button; onClick listeners are added at run time (AddListener returns an id for
// RemoveListener). While held down over it, the button looks pressed: its target graphic is
// tinted (ColorTint) or the button's subtree is drawn smaller (Scale). A button that is not
// interactable, or sits under a canvas group that is not, ignores presses and is drawn with the
// disabled tint. Content may bind calls to the click as well ("onClick", see ContentCall.h):
// they run before the listeners added at run time and survive RemoveAllListeners.
#include <array>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/assets/ContentCall.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace hl {

enum class ButtonTransition { None, ColorTint, Scale };

template <>
struct EnumNames<ButtonTransition> {
    static constexpr std::array names{"None", "ColorTint", "Scale"};
};

class Button : public Component {
public:
    static void Reflect(TypeBuilder<Button>& t);

    UiEvent<>& onClick() { return _onClick; }
    // The calls content bound to the click.
    const std::vector<ContentCall>& contentClickCalls() const { return _onClickCalls; }

    bool interactable() const { return _isInteractable; }
    void SetInteractable(bool v) { _isInteractable = v; }
    // Interactable itself, enabled, active, and not switched off by a canvas group.
    bool IsInteractable() const;

    ButtonTransition transition() const { return _transition; }
    void SetTransition(ButtonTransition t) { _transition = t; }
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic.Reset(g); }
    Color normalColor() const { return _normalColor; }
    void SetNormalColor(Color c) { _normalColor = c; }
    Color pressedColor() const { return _pressedColor; }
    void SetPressedColor(Color c) { _pressedColor = c; }
    Color disabledColor() const { return _disabledColor; }
    void SetDisabledColor(Color c) { _disabledColor = c; }
    float pressedScale() const { return _pressedScale; }
    void SetPressedScale(float s) { _pressedScale = s; }

    // Held down with the finger still over it.
    bool IsPressed() const { return _isHeld.value && _isPointerOver.value; }
    // The scale the subtree is drawn with now (1 unless pressed with the Scale transition).
    float DrawScale() const;
    // Applies the current look to the target graphic (called before drawing).
    void RefreshLook();

    // Clicks it as a finger would (tools, tests): nothing when not interactable.
    void Press();

    // Event system.
    void OnPointerDown();
    void OnPointerOver(bool isOver) { _isPointerOver = isOver; }
    void OnPointerUp(bool isOverThis);
    void OnDisable() override;

private:
    void Click();

    UiEvent<> _onClick;
    std::vector<ContentCall> _onClickCalls;
    bool _isInteractable = true;
    ButtonTransition _transition = ButtonTransition::ColorTint;
    Ref<Graphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float _pressedScale = 0.95f;
    Transient<bool> _isHeld, _isPointerOver;
};

}  // namespace hl
