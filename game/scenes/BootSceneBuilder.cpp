#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"

namespace hl {

void BuildBootScene(Scene&) {}

}  // namespace hl
