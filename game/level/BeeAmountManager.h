#pragma once
// Decides how many normal bees a level has, from its level number.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class SpawnerManager;

class BeeAmountManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<BeeAmountManager>& t);

    // Writes the spawner's AmountOfBees for this level number.
    void CalculateTotalAmountOfBees(int level);
    // 8 up to level 99, 10 up to level 500, 12 from level 501.
    static int AmountOfBeesForLevel(int level);

    void SetSpawnerManager(SpawnerManager* spawner);

private:
    Ref<SpawnerManager> _spawnerManager;
};

}  // namespace hl
