/*
 * Starts the move from the boot scene to the menu by handing the menu's index to the scene loader
 * set in content; with none set it logs an error and loads nothing.
 */
#include "game/core/AutomaticSceneLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace hl {

void AutomaticSceneLoader::Reflect(TypeBuilder<AutomaticSceneLoader>& t) {
    t.Field("_sceneLoaderManager", &AutomaticSceneLoader::_sceneLoaderManager);
}

void AutomaticSceneLoader::Start() {
    SceneLoaderManager* loader = _sceneLoaderManager.Get();
    if (!loader) {
        Log::Error("automatic scene loader: no scene loader set; the menu cannot be loaded");
        return;
    }
    loader->LoadLevelAsync(_constMenuSceneIndex);
}

HL_REGISTER_COMPONENT(AutomaticSceneLoader);

}  // namespace hl
