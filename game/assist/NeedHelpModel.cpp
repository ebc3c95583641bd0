/*
 * Decides when the need-help prompt opens and keeps the time scale it interrupted. Start uses up
 * the game manager's request flag and starts a short wait, after which OpenNeedHelp stops time and
 * has the presenter show the panel. _isOpen records whether this model still owes the game its old
 * time scale: CloseNeedHelp pays it back, while a choice that clears the flag first takes over
 * that duty.
 */
#include "game/assist/NeedHelpModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/assist/NeedHelpPresenter.h"
#include "game/core/GameManager.h"

namespace hl {

HL_REGISTER_COMPONENT(NeedHelpModel);

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// source files set up their globals.
Ref<NeedHelpModel>& Registered() {
    static Ref<NeedHelpModel> instance;
    return instance;
}
}  // namespace

void NeedHelpModel::Reflect(TypeBuilder<NeedHelpModel>& t) {
    t.Field("_needHelpPresenter", &NeedHelpModel::_needHelpPresenter).Method("CloseNeedHelp", &NeedHelpModel::CloseNeedHelp);
}

NeedHelpModel* NeedHelpModel::Instance() { return Registered().Get(); }

void NeedHelpModel::Awake() {
    // One destroyed with its scene reads as none.
    if (!Registered()) Registered().Reset(this);
}

// Only the registered prompt clears the entry; a second one going away leaves the first reachable.
void NeedHelpModel::OnDestroy() {
    if (Registered().Get() == this) Registered().Reset(nullptr);
}

void NeedHelpModel::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsPlayerNeedsHelp()) return;
    // Cleared before the wait, so one request opens the prompt once, even if the scene is left
    // before the delay is over.
    gm->SetIsPlayerNeedsHelp(false);
    StartRoutine(WaitAndOpenNeedHelp());
}

Routine NeedHelpModel::WaitAndOpenNeedHelp() {
    co_await WaitForEndOfFrame{};
    // Real time, so the delay passes whatever the time scale is.
    co_await WaitForSecondsRealtime{_constOpenDelay};
    OpenNeedHelp();
}

void NeedHelpModel::OpenNeedHelp() {
    OnNeedHelpOpened.Raise();
    // Must be read before time is set to 0, or closing would put back 0 and leave the game frozen.
    _timeScaleBeforeOpening = Time::timeScale();
    _isOpen = true;
    Time::SetTimeScale(0);
    if (NeedHelpPresenter* presenter = _needHelpPresenter.Get()) presenter->OpenNeedHelpCanvas();
}

void NeedHelpModel::CloseNeedHelp() {
    GameManager* gm = GameManager::Instance();
    // Drawing is given back only while the round is Idle; in other states the panel closes without
    // the event.
    if (gm && gm->GameState() == GameState::Idle) OnNeedHelpClosed.Raise();
    // The prompt gives back the time it stopped.
    if (_isOpen) Time::SetTimeScale(_timeScaleBeforeOpening);
    // Cleared so that a second close does not set the time scale again.
    _isOpen = false;
    if (NeedHelpPresenter* presenter = _needHelpPresenter.Get()) presenter->CloseNeedHelpCanvas();
}

}  // namespace hl
