#pragma once
// Finds the level's restricted drawing area when a level is spawned and removes it the moment
// play starts. Its colliders sit on a layer of the drawer's obstacle mask.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class RestrictedAreaManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<RestrictedAreaManager>& t);

    static constexpr const char* _constRestrictedAreaTag = "Restricted Area";

    // Keeps the first direct child of the level root tagged "Restricted Area"; none otherwise.
    void TryFetchTheRestrictedArea(Transform* levelTilemapSpawned);
    // Deactivates the kept area, if any.
    void TryDisableRestrictedArea();

    GameObject* RestrictedAreaInLevel() const { return _restrictedAreaInLevel.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<GameObject> _restrictedAreaInLevel;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
