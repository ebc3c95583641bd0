#pragma once
// A level animal that waits for the round to start, then walks in a straight line to its
// destination point and stops there. Its head (CrocodileCollisionDetection) snaps at a pet in the
// way: the crocodile stops for good and the pet is bitten and taken out of play.
//
// Levels sit under the grid (scale 1/2.4); every size and distance here is taken from the
// colliders' world bounds and every move is a world-space body move, so the walk and the feet
// test behave the same at any parent scale.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/LayerMask.h"

namespace hl {

class Animator;
class BoxCollider2D;
class CapsuleCollider2D;
class Rigidbody2D;
class SpriteRenderer;

class CrocodileManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<CrocodileManager>& t);

    static constexpr float _constSpeed = 0.525f;
    // The feet test box is the head's width less this much (world units) at each end together.
    static constexpr float _constCastWidthInset = 0.25f;
    // The feet test looks this far (world units) below the bottom of the feet.
    static constexpr float _constCastReach = 0.1f;

    // Round start: the crocodile walks.
    void StartMovingCrocodile();
    // The head met a pet: the crocodile stops for good and shows the snap.
    void CrocodileCollidedWithFrog();
    // Ground within reach under the feet.
    bool IsFrogGrounded() const;

    bool CanMove() const { return _canMove; }
    // True once the round has started; the head bites only from then on.
    bool IsActivated() const { return _isActivated; }
    Vec2 DefaultPosition() const { return _defaultPosition; }
    float DefaultRotation() const { return _defaultRotation; }
    Vec2 BoxCastSize() const { return _boxCastSize; }
    float BoxCastDistance() const;
    Animator* CrocodileAnimator() const { return _animator.Get(); }
    Rigidbody2D* CrocodileRigidbody() const { return _rigidbody.Get(); }
    Transform* DestinationPoint() const { return _destinationPoint.Get(); }
    // Where the walk ends; read when the animal starts.
    void SetDestinationPoint(Transform* point) { _destinationPoint.Reset(point); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetWalking(bool isWalking);
    void MirrorColliders(float x);

    Ref<CapsuleCollider2D> _bodyCollider;
    Ref<BoxCollider2D> _headCollider;
    Ref<BoxCollider2D> _tailCollider;
    Ref<BoxCollider2D> _feetCollider;
    LayerMask _groundMask;
    Ref<Transform> _destinationPoint;

    Ref<Rigidbody2D> _rigidbody;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Animator> _animator;
    Vec2 _boxCastSize;
    bool _canMove = false;
    bool _isActivated = false;
    Vec2 _defaultPosition;
    float _defaultRotation = 0;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
