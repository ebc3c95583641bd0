/*
 * Ties each scene index to its name and builder, and gives the menu and game scenes load steps
 * made from their document lists; boot gets none.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/SceneDocuments.h"

namespace hl {

void RegisterGameScenes() {
    SceneManager::RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
    SceneManager::RegisterScene(kMenuSceneIndex, "Menu", BuildMenuScene);
    SceneManager::RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    SceneManager::SetLoadWork(kMenuSceneIndex, [] { return SceneLoadWork(MenuSceneDocuments()); });
    SceneManager::SetLoadWork(kGameSceneIndex, [] { return SceneLoadWork(GameSceneDocuments()); });
}

}  // namespace hl
