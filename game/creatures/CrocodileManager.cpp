/*
 * Prepares the crocodile's colliders and feet test in Start, then walks the body each fixed step
 * while _canMove is set. The round start sets that flag and makes the body Dynamic; meeting a pet
 * clears it and makes the body Static. The downward box cast does not hold back the walk, it only
 * affects the walking state that is shown.
 */
#include "game/creatures/CrocodileManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

HL_REGISTER_COMPONENT(CrocodileManager);

namespace {
// A test box never narrower than this (world units), whatever the head's size.
constexpr float _constMinCastWidth = 0.05f;
constexpr float _constCastHeight = 0.05f;
}  // namespace

void CrocodileManager::Reflect(TypeBuilder<CrocodileManager>& t) {
    t.Field("_bodyCollider", &CrocodileManager::_bodyCollider)
        .Field("_headCollider", &CrocodileManager::_headCollider)
        .Field("_tailCollider", &CrocodileManager::_tailCollider)
        .Field("_feetCollider", &CrocodileManager::_feetCollider)
        .Field("_groundMask", &CrocodileManager::_groundMask)
        .Field<Ref<Transform>>("_destinationPoint", &CrocodileManager::_destinationPoint);
}

void CrocodileManager::Start() {
    FaceTheDestination();
    MirrorColliders(transform()->position().x);

    // The head's world size, taken after the turn, so that the parent's scale is included.
    Vec2 head = _headCollider ? _headCollider->bounds().size.xy() : Vec2();
    // World bounds are axis-aligned, so for a steep heading the head's extent along the walk is
    // its height. An extent of 0.8 gives a box 0.55 wide; 0.2 would go negative and gets the 0.05
    // minimum.
    float width = std::abs(_defaultRotation) > 45 && std::abs(_defaultRotation) < 135 ? head.y : head.x;
    _boxCastSize = Vec2(std::max(width - _constCastWidthInset, _constMinCastWidth), _constCastHeight);
}

// Changes the offsets in place, so a second call would undo the first. A body offset (0.3, 0.1)
// becomes (-0.3, 0.1) on the left and (-0.3, -0.1) at zero or on the right.
void CrocodileManager::MirrorColliders(float x) {
    if (CapsuleCollider2D* body = _bodyCollider.Get()) {
        Vec2 o = body->offset();
        body->SetOffset(x < 0 ? Vec2(-o.x, o.y) : Vec2(-o.x, -o.y));
    }
    if (x <= 0) return;
    for (BoxCollider2D* box : {_headCollider.Get(), _tailCollider.Get(), _feetCollider.Get()}) {
        if (!box) continue;
        Vec2 o = box->offset();
        box->SetOffset(Vec2(o.x, -o.y));
    }
}

void CrocodileManager::StartMovingCrocodile() {
    _canMove = true;
    _isActivated = true;
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void CrocodileManager::CrocodileCollidedWithFrog() {
    _canMove = false;
    if (Animator* animator = _animator.Get()) animator->SetBool("IsCollidedWithFrog", true);
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(RigidbodyType2D::Static);
}

void CrocodileManager::FixedUpdate() {
    if (!_canMove) return;
    Step step = WalkTowardsTheDestination(_constSpeed);
    if (step == Step::NoWay) {
        SetWalking(false);  // nowhere to go: stand still
        return;
    }
    if (step == Step::Arrived) StopAtTheDestination();
    // _canMove is read again after the arrival stop, so a stop that clears it ends the walking
    // state in the same step.
    SetWalking(IsFrogGrounded() && _canMove);
}

// The cast starts at the centre of the feet, and the box's lower edge runs half its height ahead
// of its centre. Feet 0.4 high give 0.2 + 0.1 - 0.025 = 0.275.
float CrocodileManager::BoxCastDistance() const {
    float feetHalfHeight = _feetCollider ? _feetCollider->bounds().size.y * 0.5f : 0;
    return std::max(feetHalfHeight + _constCastReach - _constCastHeight * 0.5f, 0.0f);
}

bool CrocodileManager::IsFrogGrounded() const {
    BoxCollider2D* feet = _feetCollider.Get();
    if (!feet) return false;
    Vec2 origin = feet->bounds().center.xy();
    return static_cast<bool>(Physics2D::BoxCast(origin, _boxCastSize, 0, Vec2::Down(),
                                                BoxCastDistance(), _groundMask.value));
}

}  // namespace hl
