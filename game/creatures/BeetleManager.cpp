/*
 * Drives the beetle's walk through two settings that change together: _canMove, which gates the
 * fixed-step walk, and the body type, Dynamic when released and Static when held. Start holds the
 * body and faces it to the destination, the round start releases it, a contact holds it, and the
 * line follow-up releases it again.
 */
#include "game/creatures/BeetleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

HL_REGISTER_COMPONENT(BeetleManager);

namespace {
constexpr float _constDegToRad = 0.017453292519943295f;
}

void BeetleManager::Reflect(TypeBuilder<BeetleManager>& t) {
    t.Field("_secondBoxCollider", &BeetleManager::_secondBoxCollider)
        .Field<Ref<Transform>>("_destinationPoint", &BeetleManager::_destinationPoint);
}

void BeetleManager::Awake() {
    WalkingAnimal::Awake();
    _boxCollider.Reset(GetComponent<BoxCollider2D>());
}

void BeetleManager::Start() {
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
    FaceTheDestination();
    // To the right of the centre both box offsets are mirrored in local y: (0.2, 0.1) becomes
    // (0.2, -0.1). At x = 0 they stay as authored.
    if (transform()->position().x > 0) {
        for (BoxCollider2D* box : {_boxCollider.Get(), _secondBoxCollider.Get()}) {
            if (!box) continue;
            Vec2 o = box->offset();
            box->SetOffset(Vec2(o.x, -o.y));
        }
    }
}

void BeetleManager::FixedUpdate() {
    if (!_canMove) return;
    Step step = WalkTowardsTheDestination(_constSpeed);
    if (step == Step::NoWay) return;
    SetWalking(true);
    // Comes after SetWalking(true), so the arrival stop has the last word in this step.
    if (step == Step::Arrived) StopAtTheDestination();
}

void BeetleManager::BeetleCollided() {
    _canMove = false;
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("BeetleCollided");
}

void BeetleManager::BeetleUncollided() {
    _canMove = true;
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

// Uses the sign of the heading's cosine: 180 degrees gives -1 and so left, 30 degrees gives about
// 0.87 and so right.
Vec2 BeetleManager::GetRelativeForce() const {
    // Nothing ever flips the sprite horizontally; the heading says which way the beetle walks.
    return std::cos(_defaultRotation * _constDegToRad) < 0 ? Vec2::Left() : Vec2::Right();
}

void BeetleManager::SetFrogHealth(int health) {
    if (Animator* animator = _animator.Get()) animator->SetInteger("FrogHealth", std::max(health, 0));
}

void BeetleManager::StartMovingBeetle() {
    _canMove = true;
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    _beetleActivated = true;
}

}  // namespace hl
