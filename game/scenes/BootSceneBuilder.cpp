#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"

namespace hl {

void BuildBootScene(Scene&) { SpawnSceneContent("scenes/boot.json"); }

}  // namespace hl
