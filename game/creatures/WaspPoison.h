#pragma once
// A poison drop shot by a WASP-type bee or a wasp: placed relative to its shooter, launched along
// its own up axis in the next physics step, it stings a pet or shoves the line it lands on, asks
// for a splash effect and disappears after one second at the latest.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Rigidbody2D;

class WaspPoison : public Behaviour {
public:
    static void Reflect(TypeBuilder<WaspPoison>& t);

    // The drop hit something: a splash is due at the position (effect index 1).
    static inline StaticEvent<Vec2, int> OnPoisonCollidedWithLineOrFrog;

    static constexpr float _constLaunchImpulse = 10.0f;
    static constexpr int _constPoisonDamage = 50;
    static constexpr float _constLineForce = 1.0f;
    static constexpr float _constLineTerrainForce = 2.5f;
    static constexpr float _constFrogLiftForce = 0.05f;
    static constexpr int _constParticleEffectIndex = 1;

    // Places the drop relative to its shooter (still its parent), arms the launch and starts the
    // lifetime.
    void AddForceToPoison(Vec2 position, float z);
    bool CanAddForce() const { return _canAddForce; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine DestroyAfterLifetime();

    Ref<Rigidbody2D> _rigidbody;
    bool _canAddForce = false;
    WaitForSeconds _waitForOneSecond{1.0f};
};

}  // namespace hl
