/*
 * Supplies the default contact handling for hazards: check the Frog tag, then pass the stored hit
 * to the pet's FrogObjectManager. Subclasses store their hit through SetHit and may override the
 * contact handlers, the damage step or the removal step.
 */
#include "game/hazards/HazardUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/creatures/FrogObjectManager.h"

namespace hl {

// Does nothing by default, so a kind that is never held still needs no override.
void HazardUnit::UsePhysics(bool) {}

void HazardUnit::SetHit(int damage, DamageType damageType, HazardType hazardType) {
    SetDamage(damage);
    SetDamageType(damageType);
    SetHazardType(hazardType);
}

void HazardUnit::DealDamageToFrog(GameObject* frogNode) {
    if (!frogNode) return;
    if (FrogObjectManager* frog = frogNode->GetComponent<FrogObjectManager>())
        frog->DealDamage(_constDamage, _damageType, _hazardType);
}

void HazardUnit::PlayHazardParticleEffect(FrogObjectManager* frogReference) {
    if (frogReference)
        frogReference->PlayHazardParticleEffect(frogReference->GetParticleEffectPosition());
}

void HazardUnit::DeactivateFrog(FrogObjectManager* frogReference) {
    if (frogReference) frogReference->DeactivateFrogFromScene();
}

void HazardUnit::OnCollisionEnter2D(const Collision2D& collision) {
    // The tag is read from the collider's own object, while the damage goes to the object that the
    // collision names.
    if (!collision.collider || !collision.collider->gameObject()->CompareTag("Frog")) return;
    DealDamageToFrog(collision.gameObject);
}

void HazardUnit::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Frog")) return;
    GameObject* frogNode = other->gameObject();
    FrogObjectManager* frog = frogNode->GetComponent<FrogObjectManager>();
    // A tagged object without a FrogObjectManager is neither hurt nor removed.
    if (!frog) return;
    DealDamageToFrog(frogNode);
    // The death is reported first; then the pet leaves the scene (its bees go home).
    DeactivateFrog(frog);
}

}  // namespace hl
