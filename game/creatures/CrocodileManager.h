#pragma once
// A level animal that waits for the round to start, then walks in a straight line to its
// destination point and stops there. Its head (CrocodileCollisionDetection) snaps at a pet in the
// way: the crocodile stops for good and the pet is bitten and taken out of play.
//
// Levels sit under the grid (scale 1/2.4); every size and distance here is taken from the
// colliders' world bounds and every move is a world-space body move, so the walk and the feet
// test behave the same at any parent scale.
#include "engine/assets/ReflectFwd.h"
#include "engine/physics/LayerMask.h"
#include "game/creatures/WalkingAnimal.h"

namespace hl {

class BoxCollider2D;
class CapsuleCollider2D;

class CrocodileManager : public WalkingAnimal {
public:
    static void Reflect(TypeBuilder<CrocodileManager>& t);

    static constexpr float _constSpeed = 0.525f;
    // The feet test box is the head's width less this much (world units) at each end together.
    static constexpr float _constCastWidthInset = 0.25f;
    // The feet test looks this far (world units) below the bottom of the feet.
    static constexpr float _constCastReach = 0.1f;

    // Round start: the crocodile walks.
    void StartMovingCrocodile();
    // The head met a pet: the crocodile stops for good and shows the snap.
    void CrocodileCollidedWithFrog();
    // Ground within reach under the feet.
    bool IsFrogGrounded() const;

    // True once the round has started; the head bites only from then on.
    bool IsActivated() const { return _isActivated; }
    Vec2 BoxCastSize() const { return _boxCastSize; }
    float BoxCastDistance() const;

    void Start() override;
    void FixedUpdate() override;

protected:
    void OnRoundStart() override { StartMovingCrocodile(); }

private:
    void MirrorColliders(float x);

    Ref<CapsuleCollider2D> _bodyCollider;
    Ref<BoxCollider2D> _headCollider;
    Ref<BoxCollider2D> _tailCollider;
    Ref<BoxCollider2D> _feetCollider;
    LayerMask _groundMask;

    Vec2 _boxCastSize;
    bool _isActivated = false;
};

}  // namespace hl
