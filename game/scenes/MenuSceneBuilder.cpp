#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"

namespace hl {

void BuildMenuScene(Scene&) {
    SpawnSceneContent("scenes/menu.json");
    SpawnOptionalSceneContent("scenes/menu_ui.json");
}

}  // namespace hl
