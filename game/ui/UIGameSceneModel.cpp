/*
 * Passes the in-game screen's actions on to the game manager and the presenter, and does nothing
 * when the one it needs is missing.
 */
#include "game/ui/UIGameSceneModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGameScenePresenter.h"

namespace hl {

void UIGameSceneModel::Reflect(TypeBuilder<UIGameSceneModel>& t) {
    t.Field("_uiGameScenePresenter", &UIGameSceneModel::_uiGameScenePresenter);
}

void UIGameSceneModel::EnterScene() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) return;
    // The level is cleared before the load is requested, so the menu does not start with the old
    // level still chosen.
    gameManager->SetLevelToEnter(-1);
    gameManager->EnterSceneAsync(_constMenuSceneIndex);
}

void UIGameSceneModel::EnableOrDisableTakeScreenshotButton(bool isEnablingAnOption) {
    UIGameScenePresenter* presenter = _uiGameScenePresenter.Get();
    if (!presenter) return;
    if (isEnablingAnOption)
        presenter->EnableTakeScreenshotButton();
    else
        presenter->DisableTakeScreenshotButton();
}

HL_REGISTER_COMPONENT(UIGameSceneModel);

}  // namespace hl
