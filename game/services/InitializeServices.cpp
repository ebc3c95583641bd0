/*
 * Claims the instance in Awake, then initialises the game-services platform in Start with the
 * header's environment name.
 */
#include "game/services/InitializeServices.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/services/OutsideServices.h"

namespace hl {

void InitializeServices::Awake() {
    ClaimInstance();
}

void InitializeServices::Start() {
    GameServicesPlatform::Initialize({environment});
}

HL_REGISTER_COMPONENT(InitializeServices);

}  // namespace hl
