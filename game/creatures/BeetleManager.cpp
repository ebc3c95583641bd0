#include "game/creatures/BeetleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/WalkingAnimal.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

HL_REGISTER_COMPONENT(BeetleManager);

namespace {
constexpr float _constDegToRad = 0.017453292519943295f;
}

void BeetleManager::Reflect(TypeBuilder<BeetleManager>& t) {
    t.Field("_secondBoxCollider", &BeetleManager::_secondBoxCollider)
        .Field("_destinationPoint", &BeetleManager::_destinationPoint);
}

void BeetleManager::Awake() {
    _animator.Reset(GetComponent<Animator>());
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _boxCollider.Reset(GetComponent<BoxCollider2D>());
    _spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { StartMovingBeetle(); });
}

void BeetleManager::OnDestroy() {
    _subscriptions.Clear();
}

void BeetleManager::Start() {
    Vec3 position = transform()->position();
    _defaultPosition = position.xy();
    if (Transform* destination = _destinationPoint.Get())
        _defaultRotation = WalkingAnimal::HeadingTowards(position, destination->position());
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
    transform()->SetRotation(_defaultRotation);
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) WalkingAnimal::FaceSprite(*sprite, position.x);
    if (position.x > 0) {
        for (BoxCollider2D* box : {_boxCollider.Get(), _secondBoxCollider.Get()}) {
            if (!box) continue;
            Vec2 o = box->offset();
            box->SetOffset(Vec2(o.x, -o.y));
        }
    }
}

void BeetleManager::FixedUpdate() {
    if (!_canMove) return;
    Rigidbody2D* body = _rigidbody.Get();
    Transform* destination = _destinationPoint.Get();
    Animator* animator = _animator.Get();
    if (!body || !destination) {
        _canMove = false;
        return;
    }
    WalkingAnimal::StepTowards(*body, *transform(), destination->position(), _constSpeed);
    if (animator) animator->SetBool("IsWalking", true);
    if (WalkingAnimal::HasArrived(*transform(), destination->position())) {
        _canMove = false;
        if (animator) animator->SetBool("IsWalking", false);
        body->SetBodyType(RigidbodyType2D::Static);
    }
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
