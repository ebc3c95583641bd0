#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/SaveProblemNotice.h"

namespace hl {

void BuildBootScene(Scene&) {
    SpawnSceneContent("scenes/boot.json");
    SpawnOptionalSceneContent("scenes/boot_round.json");
    SpawnOptionalSceneContent("scenes/boot_ui.json");
    SpawnOptionalSceneContent("scenes/boot_services.json");
    SaveProblemNotice::Create();
}

}  // namespace hl
