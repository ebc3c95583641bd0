/*
 * Classifies a spawned level by looking for water among its direct children. The spawner's event
 * triggers the check, and the result is kept here and in the game manager, where the level timer
 * reads it to choose the losing condition.
 */
#include "game/level/LevelTypeIdentifier.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelTypeIdentifier);

void LevelTypeIdentifier::Reflect(TypeBuilder<LevelTypeIdentifier>& t) {
    t.Field("_spawnerManager", &LevelTypeIdentifier::_spawnerManager);
}

void LevelTypeIdentifier::Awake() {
    _subscriptions.Add(SpawnerManager::OnLevelSpawned,
                       [this](Transform* levelRoot) { IdentifyLevelType(levelRoot); });
}

void LevelTypeIdentifier::OnDestroy() {
    _subscriptions.Clear();
}

void LevelTypeIdentifier::IdentifyLevelType(Transform* levelRoot) {
    GameManager* gm = GameManager::Instance();
    // Both copies are reset before the search, so a water level played earlier leaves no trace,
    // even when there is no level root to look at.
    _levelType = hl::LevelType::WithoutWater;
    if (gm) gm->SetLevelType(hl::LevelType::WithoutWater);
    // The spawner's level root; the event's argument when no spawner is set.
    Transform* level = _spawnerManager ? _spawnerManager->LevelTilemap() : levelRoot;
    if (!level) return;
    for (Transform* child : level->children()) {
        GameObject* candidate = child->gameObject();
        // Water that is switched off does not count, and one active match settles the type.
        if (candidate->CompareTag("Water") && candidate->activeSelf()) {
            _levelType = hl::LevelType::WithWater;
            if (gm) gm->SetLevelType(hl::LevelType::WithWater);
            return;
        }
    }
}

}  // namespace hl
