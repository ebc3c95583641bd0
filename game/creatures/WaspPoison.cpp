/*
 * Carries a poison drop through its short life. AddForceToPoison places the drop and arms a flag,
 * the next FixedUpdate spends that flag on a single impulse, and the first trigger contact or the
 * one-second routine, whichever comes first, destroys the object. On contact the splash event is
 * raised whatever was touched; the other object's tag then decides whether a line, a piece of line
 * terrain or a pet takes the effect.
 */
#include "game/creatures/WaspPoison.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/LineModifier.h"
#include "game/drawing/LineTerrainModifier.h"

namespace hl {

HL_REGISTER_COMPONENT(WaspPoison);

void WaspPoison::Reflect(TypeBuilder<WaspPoison>&) {}

void WaspPoison::Awake() {
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _waitForOneSecond = WaitForSeconds(1.0f);
}

void WaspPoison::AddForceToPoison(Vec2 position, float z) {
    transform()->SetLocalPosition(Vec3(position.x, position.y, 0));
    transform()->SetLocalRotation(z);
    _canAddForce = true;
    StartRoutine(DestroyAfterLifetime());
}

Routine WaspPoison::DestroyAfterLifetime() {
    co_await _waitForOneSecond;
    Destroy(gameObject());
}

void WaspPoison::FixedUpdate() {
    if (!_canAddForce) return;
    if (Rigidbody2D* body = _rigidbody.Get()) {
        // A kinematic body does not respond to forces, so it has to become dynamic before the
        // impulse.
        body->SetIsKinematic(false);
        body->AddForce(transform()->up() * _constLaunchImpulse, ForceMode2D::Impulse);
    }
    // Cleared even when there is no body, so a launch is tried once and not on every step.
    _canAddForce = false;
}

void WaspPoison::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    Destroy(gameObject());
    Vec2 position = transform()->position().xy();
    OnPoisonCollidedWithLineOrFrog.Raise(position, _constParticleEffectIndex);

    GameObject* otherObject = other->gameObject();
    // A push away from the drop.
    Vec2 side = otherObject->transform()->position().x < position.x ? Vec2::Left() : Vec2::Right();
    if (otherObject->CompareTag("Line")) {
        if (LineModifier* line = otherObject->GetComponentInParent<LineModifier>())
            line->AddRelativeForceToLine(side, _constLineForce);
    } else if (otherObject->CompareTag("LineTerrain")) {
        if (LineTerrainModifier* piece = otherObject->GetComponentInParent<LineTerrainModifier>())
            piece->AddRelativeForceToLineTerrain(piece->gameObject(), side, _constLineTerrainForce);
    } else if (otherObject->CompareTag("Frog")) {
        // Only a component on the touched object itself counts here, while the two line cases also
        // search its parents.
        if (FrogObjectManager* frog = otherObject->GetComponent<FrogObjectManager>()) {
            frog->DealDamage(_constPoisonDamage, DamageType::Animal, HazardType::None);
            frog->LiftFrog(side, _constFrogLiftForce);
        }
    }
}

}  // namespace hl
