/*
 * Runs a bomb from waiting to exploded, a step it takes only once. Collision and trigger contacts
 * both lead to OnContactBegan, which filters by tag, explodes this bomb and passes the contact on
 * to a second bomb. Explode changes the physics and visuals at once, while the damage follows from
 * a routine after a short delay. The flag _isExploded guards the whole path and also ends the
 * mutual calls between two bombs.
 */
#include "game/hazards/BombChild.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(BombChild);

void BombChild::Reflect(TypeBuilder<BombChild>& t) {
    t.Field("_bombObject", &BombChild::_bombObject)
        .Field("_explosionObject", &BombChild::_explosionObject)
        .Field("_bombSprite", &BombChild::_bombSprite)
        .Field("_explosionAnimator", &BombChild::_explosionAnimator)
        .Field("_explosionSoundIndex", &BombChild::_explosionSoundIndex);
}

void BombChild::Awake() {
    SetHit(_constHazardDamage, DamageType::Hazard, HazardType::Bomb);
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _collider.Reset(GetComponent<CircleCollider2D>());
    _isExploded = false;
    BombNotExploded();
}

void BombChild::Start() {
    TryToFlipBomb();
    _defaultPosition = transform()->position().xy();
}

// Mirrors a bomb in the right half of the world. The collider's offset is negated in x along with
// the sprite, so the two stay aligned: (0.2, 0.1) becomes (-0.2, 0.1). At x = 0 nothing is
// flipped.
void BombChild::TryToFlipBomb() {
    if (transform()->position().x <= 0) return;
    if (CircleCollider2D* collider = _collider.Get()) {
        Vec2 offset = collider->offset();
        collider->SetOffset(Vec2(-offset.x, offset.y));
    }
    if (SpriteRenderer* sprite = _bombSprite.Get()) sprite->SetFlipX(true);
}

void BombChild::UsePhysics(bool isKinematic) {
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetIsKinematic(isKinematic);
}

void BombChild::BombNotExploded() {
    if (GameObject* bomb = _bombObject.Get()) bomb->SetActive(true);
    if (GameObject* explosion = _explosionObject.Get()) explosion->SetActive(false);
}

void BombChild::BombExlpoded() {
    if (GameObject* bomb = _bombObject.Get()) bomb->SetActive(false);
    if (GameObject* explosion = _explosionObject.Get()) explosion->SetActive(true);
}

void BombChild::TriggerExplosionAnimation() {
    if (Animator* animator = _explosionAnimator.Get()) animator->SetBool("IsBombExploded", true);
}

void BombChild::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider) OnContactBegan(collision.collider->gameObject());
}

void BombChild::OnTriggerEnter2D(Collider2D* other) {
    if (other) OnContactBegan(other->gameObject());
}

void BombChild::OnContactBegan(GameObject* other) {
    if (_isExploded || !other) return;
    bool isFrog = other->CompareTag("Frog");
    if (!isFrog && !other->CompareTag("Lava") && !other->CompareTag("Hazard")) return;
    // A bomb that touches another bomb sets it off too: switching this collider off first would
    // otherwise hide the contact from the other bomb.
    BombChild* otherBomb = isFrog ? nullptr : other->GetComponentInParent<BombChild>();
    // Only a pet is passed on for direct damage; lava and hazards give null, leaving just the
    // broadcast.
    Explode(isFrog ? other : nullptr);
    // Bomb A is already marked as exploded here, so when B calls back with its own contact, A
    // returns at the first check and the recursion stops.
    if (otherBomb && otherBomb != this) otherBomb->OnContactBegan(gameObject());
}

void BombChild::Explode(GameObject* frogNode) {
    // Set before anything else, so that further contacts are ignored from here on.
    _isExploded = true;
    if (CircleCollider2D* collider = _collider.Get()) collider->SetEnabled(false);
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
    BombExlpoded();
    TriggerExplosionAnimation();
    if (_explosionSoundIndex >= 0)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(_explosionSoundIndex);
    StartRoutine(WaitAndDealDamageToFrog(Ref<GameObject>(frogNode)));
}

// Takes a Ref rather than a raw pointer because the pet may be gone by the time the wait ends, and
// it is tested again then. A touched pet is hurt first and the broadcast follows one frame later;
// without one, the broadcast comes straight after the wait.
Routine BombChild::WaitAndDealDamageToFrog(Ref<GameObject> frogNode) {
    co_await WaitForSeconds(_constDamageDelay);
    if (frogNode) {
        DealDamageToFrog(frogNode.Get());
        co_await NextFrame{};
    }
    OnBombExploded.Raise(GetDamage(), GetDamageType(), GetHazardType());
}

}  // namespace hl
