#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"

namespace hl {

void BuildGameScene(Scene&) { SpawnSceneContent("scenes/game.json"); }

}  // namespace hl
