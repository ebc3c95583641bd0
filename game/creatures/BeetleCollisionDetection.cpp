/*
 * Turns trigger contacts of an activated beetle into an immediate stop and a delayed follow-up.
 * The trigger handler tells pets from lines by tag, stops the beetle through its manager and
 * starts the matching routine. After the delay, one routine hurts and tosses the pet, the other
 * shoves the line. Only the line routine lets the beetle walk again.
 */
#include "game/creatures/BeetleCollisionDetection.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/creatures/BeetleManager.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/LineModifier.h"

namespace hl {

HL_REGISTER_COMPONENT(BeetleCollisionDetection);

void BeetleCollisionDetection::Reflect(TypeBuilder<BeetleCollisionDetection>& t) {
    t.Field("_beetleManager", &BeetleCollisionDetection::_beetleManager);
}

void BeetleCollisionDetection::Awake() {
    _waitForPointTwoSeconds = WaitForSeconds(_constFollowUpDelay);
}

void BeetleCollisionDetection::OnTriggerEnter2D(Collider2D* other) {
    BeetleManager* beetle = _beetleManager.Get();
    if (!beetle || !other || !beetle->BeetleActivated()) return;
    GameObject* otherObject = other->gameObject();
    if (otherObject->CompareTag("Frog")) {
        FrogObjectManager* frog = otherObject->GetComponent<FrogObjectManager>();
        if (!frog) return;
        beetle->BeetleCollided();
        StartRoutine(FollowUpWithFrog(Ref<FrogObjectManager>(frog)));
    } else if (otherObject->CompareTag("Line")) {
        // The tagged collider may sit below the object that carries the modifier, so the search
        // goes up through the parents.
        LineModifier* line = otherObject->GetComponentInParent<LineModifier>();
        if (!line) return;
        beetle->BeetleCollided();
        StartRoutine(FollowUpWithLine(Ref<LineModifier>(line)));
    }
}

Routine BeetleCollisionDetection::FollowUpWithFrog(Ref<FrogObjectManager> frog) {
    co_await _waitForPointTwoSeconds;
    // The pet or the beetle may go away during the delay, so both references are resolved again
    // after it.
    FrogObjectManager* pet = frog.Get();
    BeetleManager* beetle = _beetleManager.Get();
    if (!pet || !beetle) co_return;
    pet->DealDamage(_constBeetleDamage, DamageType::Animal, HazardType::None);
    pet->LiftFrog(beetle->GetRelativeForce(), _constTossForce);
    beetle->SetFrogHealth(pet->GetHealth());
}

Routine BeetleCollisionDetection::FollowUpWithLine(Ref<LineModifier> line) {
    co_await _waitForPointTwoSeconds;
    BeetleManager* beetle = _beetleManager.Get();
    if (LineModifier* modifier = line.Get())
        modifier->AddForceAtLinePosition(transform()->position().xy());
    // Runs even if the line vanished during the wait; otherwise the beetle would stay stopped.
    if (beetle) beetle->BeetleUncollided();
}

}  // namespace hl
