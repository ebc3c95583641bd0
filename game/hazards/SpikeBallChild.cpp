/*
 * Gives the ball its damage and hazard type, keeps its body and starting position, and hands the
 * kinematic switch on to the body.
 */
#include "game/hazards/SpikeBallChild.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

HL_REGISTER_COMPONENT(SpikeBallChild);

void SpikeBallChild::Reflect(TypeBuilder<SpikeBallChild>&) {}

void SpikeBallChild::Awake() {
    SetHit(_constHazardDamage, DamageType::Hazard, HazardType::SpikeBall);
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
}

// Read in Start, so a position given after Awake is the one kept.
void SpikeBallChild::Start() { _defaultPosition = transform()->position().xy(); }

void SpikeBallChild::UsePhysics(bool isKinematic) {
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetIsKinematic(isKinematic);
}

}  // namespace hl
