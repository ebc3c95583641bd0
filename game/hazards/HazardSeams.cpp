/*
 * Fills three GameSeams hooks with lambdas, so that their callers can query, release and listen to
 * hazards without including the hazard classes. A namespace-scope constant runs the connection
 * during static initialization.
 */
#include "game/hazards/HazardSeams.h"

#include "engine/core/GameObject.h"
#include "game/core/GameSeams.h"
#include "game/hazards/BombChild.h"
#include "game/hazards/HazardUnit.h"

namespace hl {

namespace {
HazardUnit* HazardUnitOn(GameObject* object) {
    return object ? object->GetComponent<HazardUnit>() : nullptr;
}
}  // namespace

void ConnectHazardSeams() {
    // An object with no HazardUnit gives false, as do kinds such as blades and lasers.
    GameSeams::isHazardReleasedAtStart = [](GameObject* object) {
        HazardUnit* unit = HazardUnitOn(object);
        return unit && (unit->UnitHazardType() == HazardType::Bomb ||
                        unit->UnitHazardType() == HazardType::SpikeBall);
    };
    GameSeams::releaseHazardUnit = [](GameObject* object) {
        // False means not kinematic; the call is virtual, so each kind decides how it is released.
        if (HazardUnit* unit = HazardUnitOn(object)) unit->UsePhysics(false);
    };
    GameSeams::subscribeBombExploded =
        [](std::function<void(int, DamageType, HazardType)> listener) {
            return BombChild::OnBombExploded.Subscribe(std::move(listener));
        };
}

namespace {
// GameSeams.h is included above, so its hooks exist before this runs.
[[maybe_unused]] const bool kHazardSeamsConnected = (ConnectHazardSeams(), true);
}  // namespace

}  // namespace hl
