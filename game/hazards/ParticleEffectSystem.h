#pragma once
// The game scene's effect spawner: turns the effect requests of the pet (hazard hits), the
// poison drops (splashes) and the lasers (beams) into effects copied from the storage asset.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class GameObject;
class ParticleEffectsStorage;

class ParticleEffectSystem : public Behaviour {
public:
    static void Reflect(TypeBuilder<ParticleEffectSystem>& t);

    // Copies plain effect particleEffectIndex under this node at position and plays it. The copy
    // is removed when it has finished, or when owner (default: this system) goes away. Returns
    // the copy, or null when the index is not in the storage (the request is refused and logged).
    GameObject* SpawnParticleEffect(Vec2 position, int particleEffectIndex,
                                    GameObject* owner = nullptr);
    // Copies parented effect particleEffectIndex under this node at position and rotation
    // (degrees) and plays the effect on its first child; only that child is removed afterwards.
    GameObject* SpawnParticleEffectWithParent(Vec2 position, float rotation, int particleEffectIndex);

    ParticleEffectsStorage* Storage() const { return _particleEffectsStorage.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<ParticleEffectsStorage> _particleEffectsStorage;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
