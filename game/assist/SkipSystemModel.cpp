/*
 * Turns a skip request into a won round by calling the game manager, so skipping needs no win
 * logic of its own.
 */
#include "game/assist/SkipSystemModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/drawing/InputManager.h"
#include "game/level/LevelSystemModel.h"

namespace hl {

HL_REGISTER_COMPONENT(SkipSystemModel);

void SkipSystemModel::Reflect(TypeBuilder<SkipSystemModel>& t) {
    t.Field("_inputManager", &SkipSystemModel::_inputManager)
        .Field("_levelSystemModel", &SkipSystemModel::_levelSystemModel);
}

void SkipSystemModel::Awake() {
    // Both sit in other content files of the game scene.
    if (!_inputManager) _inputManager.Reset(FindObjectOfType<InputManager>());
    // The search runs only when the content has not set the reference, so a reference set there
    // takes precedence.
    if (!_levelSystemModel) _levelSystemModel.Reset(FindObjectOfType<LevelSystemModel>());
}

// Without a game manager the request is dropped.
void SkipSystemModel::TriggerSkip() {
    if (GameManager* gm = GameManager::Instance()) gm->GameWon();
}

}  // namespace hl
