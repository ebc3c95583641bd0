/*
 * Shows the need-help panel and routes its two choices. Opening connects the buttons and pops the
 * panel in; each choice pops it out, tells the model that time is no longer its concern, and then
 * hands over to the hint or skip presenter. Neither choice goes through the model's CloseNeedHelp,
 * so OnNeedHelpClosed is not raised and the time scale is not put back at that point.
 */
#include "game/assist/NeedHelpPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/assist/HintSystemPresenter.h"
#include "game/assist/NeedHelpModel.h"
#include "game/assist/SkipSystemPresenter.h"
#include "game/ui/MenuAnimationManager.h"

namespace hl {

HL_REGISTER_COMPONENT(NeedHelpPresenter);

void NeedHelpPresenter::Reflect(TypeBuilder<NeedHelpPresenter>& t) {
    t.Field("_needHelpModel", &NeedHelpPresenter::_needHelpModel)
        .Field("_hintSystemPresenter", &NeedHelpPresenter::_hintSystemPresenter)
        .Field("_skipSystemPresenter", &NeedHelpPresenter::_skipSystemPresenter)
        .Field("_needHelpCanvas", &NeedHelpPresenter::_needHelpCanvas)
        .Field("_needHelpBackgroundRect", &NeedHelpPresenter::_needHelpBackgroundRect)
        .Field("_hintButton", &NeedHelpPresenter::_hintButton)
        .Field("_skipButton", &NeedHelpPresenter::_skipButton)
        .Method("CloseNeedHelpCanvas", &NeedHelpPresenter::CloseNeedHelpCanvas);
}

// An id of 0 means not connected yet, which is what OpenNeedHelpCanvas tests.
void NeedHelpPresenter::Awake() {
    _hintListener = 0;
    _skipListener = 0;
}

void NeedHelpPresenter::OpenNeedHelpCanvas() {
    // Connected once, however often the prompt opens.
    if (Button* hint = _hintButton.Get(); hint && !_hintListener.value)
        _hintListener = hint->onClick().AddListener([this] { OnHintButtonClicked(); });
    // Checked apart from the hint button, so a missing button does not keep the other from being
    // connected.
    if (Button* skip = _skipButton.Get(); skip && !_skipListener.value)
        _skipListener = skip->onClick().AddListener([this] { OnSkipButtonClicked(); });
    MenuAnimationManager::AnimateGameMenuIn(_needHelpBackgroundRect.Get(), _needHelpCanvas.Get());
}

// The old time scale travels from the model to the hint panel: if the prompt found 1 and set 0,
// the hint panel receives 1 and restores it on OK.
void NeedHelpPresenter::OnHintButtonClicked() {
    CloseNeedHelpCanvas();
    NeedHelpModel* model = _needHelpModel.Get();
    // Without a model there is no saved scale, so normal speed is assumed.
    float before = model ? model->TimeScaleBeforeOpening() : 1.0f;
    if (model) model->MarkClosedByChoice();
    // The hint panel's OK gives back the time the prompt stopped.
    if (HintSystemPresenter* hint = _hintSystemPresenter.Get()) hint->OnShowHintButtonClickedOverPause(before);
}

// The prompt is marked closed before the skip starts, so a later CloseNeedHelp cannot write the
// old scale over the one the won sequence has set.
void NeedHelpPresenter::OnSkipButtonClicked() {
    CloseNeedHelpCanvas();
    if (NeedHelpModel* model = _needHelpModel.Get()) model->MarkClosedByChoice();
    // The won sequence sets its own time scale.
    if (SkipSystemPresenter* skip = _skipSystemPresenter.Get()) skip->OnSkipLevelButtonClicked();
}

// Only the animation: the model's open flag and saved scale stay as they are, so callers deal with
// those themselves.
void NeedHelpPresenter::CloseNeedHelpCanvas() {
    MenuAnimationManager::AnimateGameMenuOut(_needHelpBackgroundRect.Get(), _needHelpCanvas.Get());
}

}  // namespace hl
