#pragma once
// Sets how hard each bee pushes the line, from the finished line's length and the number of
// normal bees: the normal bees of a level share one total strength whatever their number.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace hl {

class LineModifier;
class SpawnerManager;

class BeeForceSpeedCalculator : public Behaviour {
public:
    static void Reflect(TypeBuilder<BeeForceSpeedCalculator>& t);

    // Called by the line drawer at the end of a valid stroke (750 and the finished line).
    void CalculateBeesForceSpeed(int maxPointsToDrawOnLine, LineModifier* lineModifierRef);
    // The push strength of one bee for a line of `pointsDrawn` points out of `maxPoints`.
    static float ForceSpeedFor(BeeType beeType, int pointsDrawn, int maxPoints, int amountOfBees);

    void SetSpawnerManager(SpawnerManager* spawner);

private:
    Ref<SpawnerManager> _spawnerManager;
};

}  // namespace hl
