#pragma once
// A level animal that walks from the round start in a straight line to its destination point and
// stops there. Its detector (BeetleCollisionDetection) lifts the line it meets and walks on, or
// hits a pet and tosses it the way the beetle walks, then stays where it is.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;

class BeetleManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<BeetleManager>& t);

    static constexpr float _constSpeed = 0.325f;

    // The detector met the line or a pet: stop and play the lift move.
    void BeetleCollided();
    // The line has been shoved: walk on.
    void BeetleUncollided();
    // The way a tossed pet goes: the beetle's heading, left or right.
    Vec2 GetRelativeForce() const;
    // "FrogHealth" shows the pet's health after the hit (never below 0).
    void SetFrogHealth(int health);
    // Round start: the beetle walks and its detector counts contacts from now on.
    void StartMovingBeetle();

    bool CanMove() const { return _canMove; }
    bool BeetleActivated() const { return _beetleActivated; }
    Vec2 DefaultPosition() const { return _defaultPosition; }
    float DefaultRotation() const { return _defaultRotation; }
    Animator* BeetleAnimator() const { return _animator.Get(); }
    Rigidbody2D* BeetleRigidbody() const { return _rigidbody.Get(); }
    Transform* DestinationPoint() const { return _destinationPoint.Get(); }
    // Where the walk ends; read when the animal starts.
    void SetDestinationPoint(Transform* point) { _destinationPoint.Reset(point); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Ref<BoxCollider2D> _secondBoxCollider;
    Ref<Transform> _destinationPoint;

    Ref<Animator> _animator;
    Ref<Rigidbody2D> _rigidbody;
    Ref<BoxCollider2D> _boxCollider;
    Ref<SpriteRenderer> _spriteRenderer;
    bool _canMove = false;
    bool _beetleActivated = false;
    Vec2 _defaultPosition;
    float _defaultRotation = 0;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
