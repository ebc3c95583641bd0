/*
 * Sets the game manager's level to enter to -1 when the menu scene starts, and does nothing if
 * there is no manager yet.
 */
#include "game/ui/UIMenuSceneModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/ui/UIMenuScenePresenter.h"

namespace hl {

void UIMenuSceneModel::Reflect(TypeBuilder<UIMenuSceneModel>& t) {
    t.Field("_uiMenuScenePresenter", &UIMenuSceneModel::_uiMenuScenePresenter);
}

void UIMenuSceneModel::Start() {
    if (GameManager* gameManager = GameManager::Instance()) gameManager->SetLevelToEnter(-1);
}

HL_REGISTER_COMPONENT(UIMenuSceneModel);

}  // namespace hl
