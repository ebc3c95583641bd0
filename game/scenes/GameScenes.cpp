#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace hl {

void RegisterGameScenes() {
    SceneManager::RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
    SceneManager::RegisterScene(kMenuSceneIndex, "Menu", BuildMenuScene);
    SceneManager::RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
}

}  // namespace hl
