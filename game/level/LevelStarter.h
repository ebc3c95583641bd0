#pragma once
// Starts the level of the game scene until the level progression arrives: takes the level number
// from GameManager.LevelToEnter (the first level when it is -1), sets the bee count, hands the
// spawner the pets of the chosen skin and spawns the level of the activated mode list.
// The level progression (saved progress per mode, the level label) replaces this component.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace hl {

class SpawnerManager;
class BeeAmountManager;
class CharacterInGameManager;

class LevelStarter : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelStarter>& t);
    void Start() override;
    int LevelNumber() const { return _levelNumber; }

private:
    Ref<SpawnerManager> _spawnerManager;
    Ref<BeeAmountManager> _beeAmountManager;
    Ref<CharacterInGameManager> _characterInGameManager;
    int _levelNumber = 1;
};

}  // namespace hl
