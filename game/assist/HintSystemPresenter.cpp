/*
 * Runs the hint panel from its two buttons. A click on the hint button switches touch drawing off,
 * saves the time scale and asks the model for the picture; the model answers through
 * UpdateHintTexture, which opens the panel. OK closes the panel and puts the saved scale back, so
 * _timeScaleToRestore links the two clicks and has to be written before OK is handled.
 */
#include "game/assist/HintSystemPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "game/assist/HintSystemModel.h"
#include "game/core/GameManager.h"
#include "game/drawing/InputManager.h"
#include "game/ui/MenuAnimationManager.h"

namespace hl {

HL_REGISTER_COMPONENT(HintSystemPresenter);

void HintSystemPresenter::Reflect(TypeBuilder<HintSystemPresenter>& t) {
    t.Field("_hintSystem", &HintSystemPresenter::_hintSystem)
        .Field("_inputManager", &HintSystemPresenter::_inputManager)
        .Field("_showHintButton", &HintSystemPresenter::_showHintButton)
        .Field("_okButton", &HintSystemPresenter::_okButton)
        .Field("_hintCanvas", &HintSystemPresenter::_hintCanvas)
        .Field("_hintBackgroundRect", &HintSystemPresenter::_hintBackgroundRect)
        .Field("_hintImageMaterial", &HintSystemPresenter::_hintImageMaterial);
}

void HintSystemPresenter::Awake() {
    // The touch input manager sits in the world part of the game scene, another content file.
    if (!_inputManager) _inputManager.Reset(FindObjectOfType<InputManager>());
    // The click handlers are attached in code, and the button's object is switched on here even if
    // the content has it inactive.
    if (Button* button = _showHintButton.Get()) {
        button->onClick().AddListener([this] { OnShowHintButtonClicked(); });
        button->gameObject()->SetActive(true);
    }
    if (Button* button = _okButton.Get()) button->onClick().AddListener([this] { OnOkButtonClicked(); });
}

// Changes only whether the button reacts; whether it is visible is left as Awake set it.
void HintSystemPresenter::SetHintButtonPressable(bool isPressable) {
    if (Button* button = _showHintButton.Get()) button->SetInteractable(isPressable);
}

void HintSystemPresenter::OnShowHintButtonClicked() {
    if (InputManager* input = _inputManager.Get()) input->DisableTouchControls();
    // Saved before the panel opens, so a scale set while opening cannot be taken for the one to
    // restore.
    _timeScaleToRestore = Time::timeScale();
    if (HintSystemModel* model = _hintSystem.Get()) model->UpdateHintTexture();
}

// The order matters: the plain click saves the current scale, which is 0 under a prompt that
// stopped time, and the next line overwrites it. With a prompt that found 1, the click saves 0,
// then 1 replaces it, and OK lets time run again.
void HintSystemPresenter::OnShowHintButtonClickedOverPause(float timeScaleBeforePause) {
    OnShowHintButtonClicked();
    _timeScaleToRestore = timeScaleBeforePause;
}

// A null texture is passed on as it is, and the panel opens either way.
void HintSystemPresenter::UpdateHintTexture(const std::shared_ptr<Texture>& hintTexture) {
    if (Image* image = _hintImageMaterial.Get()) image->SetMainTexture(hintTexture);
    MenuAnimationManager::AnimateGameMenuIn(_hintBackgroundRect.Get(), _hintCanvas.Get());
}

void HintSystemPresenter::OnOkButtonClicked() {
    GameManager* gm = GameManager::Instance();
    // Once the round is Running the line is already drawn, so touch stays off; it also stays off
    // when there is no game manager.
    if (gm && gm->GameState() != GameState::Running)
        if (InputManager* input = _inputManager.Get()) input->EnableTouchControls();
    MenuAnimationManager::AnimateGameMenuOut(_hintBackgroundRect.Get(), _hintCanvas.Get());
    Time::SetTimeScale(_timeScaleToRestore);
}

}  // namespace hl
