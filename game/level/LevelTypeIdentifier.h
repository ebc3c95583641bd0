#pragma once
// Tells, once a level has been spawned, whether it is a water level: an active direct child of
// the level root tagged "Water".
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameTypes.h"

namespace hl {

class SpawnerManager;
class Transform;

class LevelTypeIdentifier : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelTypeIdentifier>& t);

    // Listener of SpawnerManager::OnLevelSpawned.
    void IdentifyLevelType(Transform* levelRoot);
    hl::LevelType LevelType() const { return _levelType; }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<SpawnerManager> _spawnerManager;
    hl::LevelType _levelType = hl::LevelType::WithoutWater;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
