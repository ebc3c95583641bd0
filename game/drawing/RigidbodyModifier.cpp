/*
 * Switches a body from kinematic to simulated when the drawer announces the start of the round.
 * Nothing here makes the body kinematic, so that state must come from the level data.
 */
#include "game/drawing/RigidbodyModifier.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

void RigidbodyModifier::Reflect(TypeBuilder<RigidbodyModifier>& t) {
    // Defaults to the body on the object itself.
    t.Field("_rigidbody", &RigidbodyModifier::_rigidbody);
}

void RigidbodyModifier::Awake() {
    // A body assigned through the reflected field takes precedence over the object's own.
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody2D>();
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { UsePhysics(); });
}

void RigidbodyModifier::OnDestroy() {
    _subscriptions.Clear();
}

void RigidbodyModifier::UsePhysics() {
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
}

HL_REGISTER_COMPONENT(RigidbodyModifier);

}  // namespace hl
