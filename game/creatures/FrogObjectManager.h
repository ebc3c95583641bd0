#pragma once
// The pet the player shields. One component for every skin: health and damage (animal hits with
// a short cooldown), the "Blue Sensor" points bees aim at, lava, water bubbles, the screen edge,
// the Couple mode's touch, and the report of its own death to the game manager.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameTypes.h"

namespace hl {

class Animator;
class BuoyancyEffector2D;
class ParticleSystem;
class Rigidbody2D;

class FrogObjectManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<FrogObjectManager>& t);

    // A hazard effect is due at a position (effect index 0).
    static inline StaticEvent<Vec2, int> OnHazardCollidedWithFrog;
    // The pet's object is about to be deactivated.
    static inline StaticEvent<GameObject*> OnFrogDeactivated;

    static constexpr int _constStartHealth = 100;
    static constexpr float _constDamageCooldown = 0.5f;

    void DealDamage(int damage, DamageType damageType, HazardType hazardType);
    int GetHealth() const { return _health; }
    bool CanDealDamage() const { return _canDealDamage; }
    Transform* PickARandomBlueSensor() const;
    const std::vector<Ref<Transform>>& ListOfBlueSensors() const { return _listOfBlueSensors; }
    void LiftFrog(Vec2 relativeForce, float force);
    // Out of play: announced, deactivated, and reported dead (the round is lost).
    void DeactivateFrogFromScene();
    Vec2 GetParticleEffectPosition() const;
    void PlayHazardParticleEffect(Vec2 particleEffectPosition);
    bool IsFrogHigherThanTheSurfaceLevel() const;
    bool IsFrogOutsideScreenBounds() const;
    void FrogIsDead();

    // Handlers of the round start, the bee push and the spawned level.
    void UsePhysics();
    void AddForceOnObject(GameObject* frogObjectCollidedWith, Vec2 relativeForce, float speed);
    void FindWaterArea(Transform* levelTilemapSpawned);

    Vec2 DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(Vec2 position) { _defaultPosition = position; }
    Animator* FrogAnimator() const { return _animator.Get(); }
    Rigidbody2D* FrogRigidbody() const { return _rigidbody.Get(); }
    BuoyancyEffector2D* WaterArea() const { return _waterArea.Get(); }
    ParticleSystem* BubbleUnderwaterEffect() const { return _bubbleUnderwaterEffect.Get(); }
    Vec2 ScreenBounds() const { return _screenBounds; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void CheckHealthDamage(DamageType damageType, HazardType hazardType);
    void SetAnimatorBool(const char* name);
    Routine DamageCooldown();

    int _health = _constStartHealth;
    bool _canDealDamage = true;
    std::vector<Ref<Transform>> _listOfBlueSensors;
    Vec2 _screenBounds;
    Vec2 _defaultPosition;
    Ref<Animator> _animator;
    Ref<Rigidbody2D> _rigidbody;
    Ref<BuoyancyEffector2D> _waterArea;
    Ref<ParticleSystem> _bubbleUnderwaterEffect;
    WaitForSeconds _waitForPointFiveSeconds{_constDamageCooldown};
    SubscriptionSet _subscriptions;
    Subscription _bombSubscription;
};

}  // namespace hl
