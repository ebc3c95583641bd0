#pragma once
// The hint button of the game screen and the hint panel: the button opens the panel with the
// level's picture (drawing is switched off meanwhile), OK closes it, gives drawing back when the
// line has not been finished yet and puts back the time scale the panel found.
#include <memory>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class HintSystemModel;
class InputManager;

class HintSystemPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<HintSystemPresenter>& t);

    // The hint button; also what the need-help prompt's hint choice does.
    void OnShowHintButtonClicked();
    // The same from a prompt that stopped time: OK then puts back the scale the prompt found.
    void OnShowHintButtonClickedOverPause(float timeScaleBeforePause);
    void OnOkButtonClicked();
    // Shows the picture (none: no picture) and pops the panel in.
    void UpdateHintTexture(const std::shared_ptr<Texture>& hintTexture);
    void SetHintButtonPressable(bool isPressable);

    Button* showHintButton() const { return _showHintButton.Get(); }
    Button* okButton() const { return _okButton.Get(); }
    GameObject* hintCanvas() const { return _hintCanvas.Get(); }
    Image* hintImage() const { return _hintImageMaterial.Get(); }

    void Awake() override;

private:
    Ref<HintSystemModel> _hintSystem;
    Ref<InputManager> _inputManager;
    Ref<Button> _showHintButton;
    Ref<Button> _okButton;
    Ref<GameObject> _hintCanvas;
    Ref<RectTransform> _hintBackgroundRect;
    Ref<Image> _hintImageMaterial;  // the panel's picture; the hint becomes its main texture
    float _timeScaleToRestore = 1;
};

}  // namespace hl
