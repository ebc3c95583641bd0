/*
 * Holds one reference between two events: a spawned level sets it, and the start of the round
 * deactivates the object it points to. The object is switched off, not destroyed, and the
 * reference stays until the next level is spawned.
 */
#include "game/drawing/RestrictedAreaManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"

namespace hl {

void RestrictedAreaManager::Reflect(TypeBuilder<RestrictedAreaManager>&) {}

void RestrictedAreaManager::Awake() {
    _subscriptions.Add(SpawnerManager::OnLevelSpawned,
                       [this](Transform* level) { TryFetchTheRestrictedArea(level); });
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { TryDisableRestrictedArea(); });
}

void RestrictedAreaManager::OnDestroy() {
    _subscriptions.Clear();
}

void RestrictedAreaManager::TryFetchTheRestrictedArea(Transform* levelTilemapSpawned) {
    // Cleared before the search, so a null level or one without a tagged child doesn't keep the
    // previous level's area.
    _restrictedAreaInLevel.Reset();
    if (!levelTilemapSpawned) return;
    for (Transform* child : levelTilemapSpawned->children()) {
        if (child->gameObject()->CompareTag(_constRestrictedAreaTag)) {
            _restrictedAreaInLevel = child->gameObject();
            return;
        }
    }
}

void RestrictedAreaManager::TryDisableRestrictedArea() {
    if (GameObject* area = _restrictedAreaInLevel.Get()) area->SetActive(false);
}

HL_REGISTER_COMPONENT(RestrictedAreaManager);

}  // namespace hl
