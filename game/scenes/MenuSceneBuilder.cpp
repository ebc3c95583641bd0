/*
 * Builds the menu scene by spawning its documents in list order.
 */
#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneDocuments.h"

namespace hl {

void BuildMenuScene(Scene&) { SpawnSceneDocuments(MenuSceneDocuments()); }

}  // namespace hl
