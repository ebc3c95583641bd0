/*
 * Spawns the boot documents in list order, then creates the save problem notice.
 */
#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneDocuments.h"
#include "game/ui/SaveProblemNotice.h"

namespace hl {

void BuildBootScene(Scene&) {
    SpawnSceneDocuments(BootSceneDocuments());
    SaveProblemNotice::Create();
}

}  // namespace hl
