/*
 * Moves an animal in a straight line to a destination point and stops it there. The round-start
 * event reaches the derived class through OnRoundStart. FaceTheDestination fixes the heading, then
 * WalkTowardsTheDestination moves the body by one physics step per call and reports whether the
 * goal is near. The code here only ever clears _canMove, so setting it is left to the derived
 * class.
 */
#include "game/creatures/WalkingAnimal.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

namespace {
constexpr float _constMinMoveLength = 0.00001f;
constexpr float _constRadToDeg = 57.29577951308232f;
}  // namespace

// The result lies between -180 and 180 and ignores z: from (0, 0) to (-2, 0) gives 180, to (0, -2)
// gives -90.
float WalkingAnimal::HeadingTowards(Vec3 from, Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * _constRadToDeg;
}

void WalkingAnimal::StepTowards(Rigidbody2D& body, const Transform& transform, Vec3 to, float speed) {
    Vec3 from = transform.position();
    Vec3 difference = to - from;
    float length = difference.Magnitude();
    // A zero direction avoids dividing by a vanishing length; the target is then the current
    // position.
    Vec3 direction = length > _constMinMoveLength ? difference * (1.0f / length) : Vec3();
    // The step is not shortened near the goal: speed 2 with a 0.02 s step always covers 0.04, well
    // inside the arrival radius of 0.1.
    Vec3 target = from + direction * (speed * Time::fixedDeltaTime());
    body.MovePosition(target.xy());
}

bool WalkingAnimal::HasArrived(const Transform& transform, Vec3 to) {
    return Vec2::Distance(transform.position().xy(), to.xy()) <= _constArrivalDistance;
}

void WalkingAnimal::FaceSprite(SpriteRenderer& sprite, float x) {
    if (x > 0) {
        if (!sprite.flipY()) sprite.SetFlipY(true);
    } else if (sprite.flipX()) {
        sprite.SetFlipX(false);
    }
}

// A derived class that overrides this must still call it, or it has no body and hears no round
// start.
void WalkingAnimal::Awake() {
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    _animator.Reset(GetComponent<Animator>());
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { OnRoundStart(); });
}

void WalkingAnimal::OnDestroy() {
    // The handler captures this, so it must not outlive the animal.
    _subscriptions.Clear();
}

void WalkingAnimal::FaceTheDestination() {
    Vec3 position = transform()->position();
    _defaultPosition = position.xy();
    // Without a destination the previous heading stays, which is 0 at first.
    if (Transform* destination = _destinationPoint.Get())
        _defaultRotation = HeadingTowards(position, destination->position());
    transform()->SetRotation(_defaultRotation);
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) FaceSprite(*sprite, position.x);
}

WalkingAnimal::Step WalkingAnimal::WalkTowardsTheDestination(float speed) {
    Rigidbody2D* body = _rigidbody.Get();
    Transform* destination = _destinationPoint.Get();
    if (!body || !destination) {
        _canMove = false;
        return Step::NoWay;
    }
    StepTowards(*body, *transform(), destination->position(), speed);
    return HasArrived(*transform(), destination->position()) ? Step::Arrived : Step::Walked;
}

void WalkingAnimal::StopAtTheDestination() {
    _canMove = false;
    SetWalking(false);
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
}

void WalkingAnimal::SetWalking(bool isWalking) {
    if (Animator* animator = _animator.Get()) animator->SetBool("IsWalking", isWalking);
}

}  // namespace hl
