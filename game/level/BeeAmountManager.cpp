/*
 * Picks one of three bee counts from the level number and writes it to the spawner.
 */
#include "game/level/BeeAmountManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(BeeAmountManager);

void BeeAmountManager::Reflect(TypeBuilder<BeeAmountManager>& t) {
    t.Field("_spawnerManager", &BeeAmountManager::_spawnerManager);
}

void BeeAmountManager::SetSpawnerManager(SpawnerManager* spawner) {
    _spawnerManager.Reset(spawner);
}

int BeeAmountManager::AmountOfBeesForLevel(int level) {
    // Level 500 sits between the bands and goes with the levels below it.
    if (level <= 99) return 8;
    // The bands are tested upwards, so each needs just its upper bound: level 100 fails the first
    // test and gets 10.
    if (level <= 500) return 10;
    return 12;
}

void BeeAmountManager::CalculateTotalAmountOfBees(int level) {
    // Without a spawner the count is dropped silently.
    if (SpawnerManager* spawner = _spawnerManager.Get())
        spawner->SetAmountOfBees(AmountOfBeesForLevel(level));
}

}  // namespace hl
