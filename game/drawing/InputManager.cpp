#include "game/drawing/InputManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/assist/NeedHelpModel.h"
#include "game/core/GameManager.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

void InputManager::Reflect(TypeBuilder<InputManager>&) {}

void InputManager::Awake() {
    _isTouchPermitted = true;
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { DisableTouchControls(); });
    _subscriptions.Add(GameManager::OnGameWonDetected, [this] { DisableTouchControls(); });
    _subscriptions.Add(GameManager::OnGameLostDetected, [this] { DisableTouchControls(); });
    // The need-help prompt switches touch off while it is open and back on when it closes.
    _subscriptions.Add(NeedHelpModel::OnNeedHelpOpened, [this] { DisableTouchControls(); });
    _subscriptions.Add(NeedHelpModel::OnNeedHelpClosed, [this] { EnableTouchControls(); });
}

void InputManager::OnDestroy() {
    _subscriptions.Clear();
}

bool InputManager::IsTouchOverUserInterface(Vec2 screenPosition) {
    for (const UiRaycastResult& hit : EventSystem::RaycastAll(screenPosition))
        if ((hit.layer & _constUserInterfaceLayer) == _constUserInterfaceLayer) return true;
    return false;
}

void InputManager::Update() {
    if (Input::touchCount() == 0 || !_isTouchPermitted) return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (IsTouchOverUserInterface(touch.position)) return;
        OnTouchStarted.Raise();
    } else if (touch.phase == TouchPhase::Ended) {
        // Also raised when the stroke was refused at its start; the drawer then has no line.
        OnTouchCanceled.Raise();
    }
}

HL_REGISTER_COMPONENT(InputManager);

}  // namespace hl
