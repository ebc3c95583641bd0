/*
 * Turns the drawn share of the allowed line points into a push strength and sets it on the bees in
 * the spawner's list. A longer line gets a stronger push.
 */
#include "game/level/BeeForceSpeedCalculator.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/creatures/Bee.h"
#include "game/drawing/LineModifier.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(BeeForceSpeedCalculator);

void BeeForceSpeedCalculator::Reflect(TypeBuilder<BeeForceSpeedCalculator>& t) {
    t.Field("_spawnerManager", &BeeForceSpeedCalculator::_spawnerManager);
}

void BeeForceSpeedCalculator::SetSpawnerManager(SpawnerManager* spawner) {
    _spawnerManager.Reset(spawner);
}

float BeeForceSpeedCalculator::ForceSpeedFor(BeeType beeType, int pointsDrawn, int maxPoints,
                                             int amountOfBees) {
    // Both counts become floats first, as whole-number division would give 0 for a line below the
    // maximum.
    float p = static_cast<float>(pointsDrawn) / static_cast<float>(maxPoints);
    float n = static_cast<float>(amountOfBees);
    bool isNormal = beeType == BeeType::Normal;
    // With 150 of 750 points p is 0.2, so each of 8 normal bees gets 4.0 / 8 = 0.5, while another
    // type gets 0.2 whatever the count.
    if (p < 0.15f) return isNormal ? 3.5f / n : 0.1f;
    if (p < 0.25f) return isNormal ? 4.0f / n : 0.2f;
    if (p <= 0.5f) return isNormal ? 4.1f / n : 0.25f;
    return isNormal ? 4.2f / n : 0.45f;
}

void BeeForceSpeedCalculator::CalculateBeesForceSpeed(int maxPointsToDrawOnLine,
                                                      LineModifier* lineModifierRef) {
    SpawnerManager* spawner = _spawnerManager.Get();
    // A maximum of zero would divide by zero above; on return the bees keep their strength.
    if (!spawner || !lineModifierRef || maxPointsToDrawOnLine <= 0) return;
    int pointsDrawn = lineModifierRef->PointsDrawn();
    for (Bee* bee : spawner->ListOfBees())
        bee->SetForceSpeed(ForceSpeedFor(bee->BeeType(), pointsDrawn, maxPointsToDrawOnLine,
                                         spawner->AmountOfBees()));
}

}  // namespace hl
