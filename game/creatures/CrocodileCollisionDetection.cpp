#include "game/creatures/CrocodileCollisionDetection.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/creatures/CrocodileManager.h"
#include "game/creatures/FrogObjectManager.h"

namespace hl {

HL_REGISTER_COMPONENT(CrocodileCollisionDetection);

void CrocodileCollisionDetection::Reflect(TypeBuilder<CrocodileCollisionDetection>& t) {
    t.Field("_crocodileManager", &CrocodileCollisionDetection::_crocodileManager);
}

void CrocodileCollisionDetection::OnCollisionEnter2D(const Collision2D& collision) {
    CrocodileManager* crocodile = _crocodileManager.Get();
    if (!crocodile || !collision.collider) return;
    GameObject* other = collision.collider->gameObject();
    // A pet placed against the crocodile is safe until the player has drawn the line.
    if (!crocodile->IsActivated() || !other->CompareTag("Frog")) return;
    FrogObjectManager* frog = other->GetComponent<FrogObjectManager>();
    if (!frog) return;
    crocodile->CrocodileCollidedWithFrog();
    StartRoutine(BiteRoutine(Ref<FrogObjectManager>(frog)));
}

Routine CrocodileCollisionDetection::BiteRoutine(Ref<FrogObjectManager> frog) {
    co_await WaitForSeconds(_constBiteDelay);
    FrogObjectManager* pet = frog.Get();
    if (!pet) co_return;
    pet->DealDamage(_constBiteDamage, DamageType::Animal, HazardType::None);
    pet->PlayHazardParticleEffect(pet->transform()->position().xy());
    // Taking the pet out of play reports its death, whether or not the bite got through.
    pet->DeactivateFrogFromScene();
}

}  // namespace hl
