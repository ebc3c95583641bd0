#pragma once
// A level body that holds still (kinematic, as authored) while the player draws and moves by
// physics once play starts.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Rigidbody2D;

class RigidbodyModifier : public Behaviour {
public:
    static void Reflect(TypeBuilder<RigidbodyModifier>& t);

    // The body stops being kinematic (LineDrawer::OnDrawEndedStartRound).
    void UsePhysics();

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Rigidbody2D> _rigidbody;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
