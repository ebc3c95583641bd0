#pragma once
// A level animal that walks from the round start in a straight line to its destination point and
// stops there. Its detector (BeetleCollisionDetection) lifts the line it meets and walks on, or
// hits a pet and tosses it the way the beetle walks, then stays where it is.
#include "engine/assets/ReflectFwd.h"
#include "game/creatures/WalkingAnimal.h"

namespace hl {

class BoxCollider2D;

class BeetleManager : public WalkingAnimal {
public:
    static void Reflect(TypeBuilder<BeetleManager>& t);

    static constexpr float _constSpeed = 0.325f;

    // The detector met the line or a pet: stop and play the lift move.
    void BeetleCollided();
    // The line has been shoved: walk on.
    void BeetleUncollided();
    // The way a tossed pet goes: the beetle's heading, left or right.
    Vec2 GetRelativeForce() const;
    // "FrogHealth" shows the pet's health after the hit (never below 0).
    void SetFrogHealth(int health);
    // Round start: the beetle walks and its detector counts contacts from now on.
    void StartMovingBeetle();

    bool BeetleActivated() const { return _beetleActivated; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

protected:
    void OnRoundStart() override { StartMovingBeetle(); }

private:
    Ref<BoxCollider2D> _secondBoxCollider;
    Ref<BoxCollider2D> _boxCollider;
    bool _beetleActivated = false;
};

}  // namespace hl
