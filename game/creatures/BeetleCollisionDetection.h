#pragma once
// The beetle's detector (a trigger at its front). From the round start: the line makes the beetle
// stop, lift and, 0.2 s later, shove the line up at the detector and walk on; a pet makes it stop
// for good and, 0.2 s later, hit the pet and toss it the way the beetle walks.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hl {

class BeetleManager;
class FrogObjectManager;
class LineModifier;

class BeetleCollisionDetection : public Behaviour {
public:
    static void Reflect(TypeBuilder<BeetleCollisionDetection>& t);

    static constexpr float _constFollowUpDelay = 0.2f;
    static constexpr int _constBeetleDamage = 100;
    static constexpr float _constTossForce = 0.1f;

    BeetleManager* Beetle() const { return _beetleManager.Get(); }

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine FollowUpWithFrog(Ref<FrogObjectManager> frog);
    Routine FollowUpWithLine(Ref<LineModifier> line);

    Ref<BeetleManager> _beetleManager;
    WaitForSeconds _waitForPointTwoSeconds{_constFollowUpDelay};
};

}  // namespace hl
