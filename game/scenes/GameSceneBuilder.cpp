#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneContent.h"

namespace hl {

// The world of the game scene, then the round's models and screens, then the in-game screen,
// then the player's helps.
void BuildGameScene(Scene&) {
    SpawnSceneContent("scenes/game.json");
    SpawnOptionalSceneContent("scenes/game_round.json");
    SpawnOptionalSceneContent("scenes/game_hud.json");
    SpawnOptionalSceneContent("scenes/game_effects.json");
    SpawnOptionalSceneContent("scenes/game_assist.json");
}

}  // namespace hl
