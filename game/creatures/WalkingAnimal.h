#pragma once
// What the walking level animals (crocodile, beetle) share: the parts fetched when created, the
// round-start subscription, the heading towards the destination taken when the animal starts,
// one walking step as a world-space body move, the arrival test and the look of an animal that
// faces left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Animator;
class Rigidbody2D;
class SpriteRenderer;
class Transform;

class WalkingAnimal : public Behaviour {
public:
    static constexpr float _constArrivalDistance = 0.1f;

    // Degrees about z from `from` towards `to` (atan2 of the difference).
    static float HeadingTowards(Vec3 from, Vec3 to);
    // One physics step of walking at `speed` world units per second from the transform's world
    // position towards `to` (no move when the distance is 0.00001 or less).
    static void StepTowards(Rigidbody2D& body, const Transform& transform, Vec3 to, float speed);
    // Within 0.1 of the destination (2D).
    static bool HasArrived(const Transform& transform, Vec3 to);
    // Turned by 180 degrees, an animal in the right half would walk upside down: flip it
    // vertically there; elsewhere a horizontal flip is removed.
    static void FaceSprite(SpriteRenderer& sprite, float x);

    bool CanMove() const { return _canMove; }
    Vec2 DefaultPosition() const { return _defaultPosition; }
    float DefaultRotation() const { return _defaultRotation; }
    Animator* AnimalAnimator() const { return _animator.Get(); }
    Rigidbody2D* AnimalRigidbody() const { return _rigidbody.Get(); }
    Transform* DestinationPoint() const { return _destinationPoint.Get(); }
    // Where the walk ends; read when the animal starts.
    void SetDestinationPoint(Transform* point) { _destinationPoint.Reset(point); }

    // Fetches the body, the sprite and the animator and listens for the round start.
    void Awake() override;
    void OnDestroy() override;

protected:
    // The line is drawn: the round starts.
    virtual void OnRoundStart() = 0;
    // Takes the start position and the heading towards the destination, turns the animal that
    // way and sets its sprite's look.
    void FaceTheDestination();

    enum class Step { NoWay, Walked, Arrived };
    // One walking step towards the destination. Without a body or a destination the animal
    // stops walking (NoWay).
    Step WalkTowardsTheDestination(float speed);
    // Arrived: no more walking, the walking look is off and the body is static.
    void StopAtTheDestination();
    // The animator's "IsWalking".
    void SetWalking(bool isWalking);

    Ref<Transform> _destinationPoint;
    Ref<Rigidbody2D> _rigidbody;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Animator> _animator;
    bool _canMove = false;
    Vec2 _defaultPosition;
    float _defaultRotation = 0;

private:
    SubscriptionSet _subscriptions;
};

}  // namespace hl
