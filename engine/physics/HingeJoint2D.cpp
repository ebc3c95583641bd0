/*
 * Keeps one Box2D revolute joint in step with the component's settings. Enabling registers the
 * component with the physics world, and setters only mark it dirty. Refresh then replaces the
 * native joint once the bodies it needs exist. Disabling or destroying removes the joint and the
 * registration.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
    t.Field("connectedBody", &HingeJoint2D::_connectedBody)
        .Field("anchor", &HingeJoint2D::_anchor)
        .Field("connectedAnchor", &HingeJoint2D::_connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::_autoConfigureConnectedAnchor);
}
HL_REGISTER_COMPONENT(HingeJoint2D);

HingeJoint2D::~HingeJoint2D() {
    DestroyJoint();
    // The world was given this object's pointer, so a component still registered must be taken off
    // before its memory goes.
    if (_isRegistered) PhysicsWorld::Get().RemoveJoint(this);
}

void HingeJoint2D::OnEnable() {
    PhysicsWorld::Get().AddJoint(this);
    _isRegistered = true;
    MarkDirty();
}

void HingeJoint2D::OnDisable() {
    DestroyJoint();
    PhysicsWorld::Get().RemoveJoint(this);
    _isRegistered = false;
}

void HingeJoint2D::OnDestroy() { OnDisable(); }

Rigidbody2D* HingeJoint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void HingeJoint2D::MarkDirty() { _isDirty = true; }

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody.Reset(body);
    MarkDirty();
}
void HingeJoint2D::SetAnchor(Vec2 anchor) {
    _anchor = anchor;
    MarkDirty();
}
void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
    _connectedAnchor = anchor;
    MarkDirty();
}
void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    _autoConfigureConnectedAnchor = value;
    MarkDirty();
}

void HingeJoint2D::DestroyJoint() {
    b2Joint* joint = _joint.value;
    if (!joint) return;
    _joint = nullptr;
    PhysicsWorld& world = PhysicsWorld::Get();
    // A joint from an earlier world generation is not passed to the current world; only the
    // pointer is dropped.
    if (_worldGeneration == world.generation()) world.native()->DestroyJoint(joint);
}

void HingeJoint2D::Refresh() {
    // The connected body left (destroyed, or its body was removed): the joint went with it.
    if (_joint.value && _connectedBody.GetUnchecked() && !_connectedBody.Get()) DestroyJoint();
    if (!_isDirty && _joint.value) return;
    if (!_isDirty) return;
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = _connectedBody.Get();
    // Returning here leaves the dirty flag set, so a later Refresh tries again.
    if (!own || !own->nativeBody()) return;
    // A reference that is set but has no simulated body waits, rather than pinning to the ground
    // body as a null reference does.
    if (_connectedBody.GetUnchecked() && (!other || !other->nativeBody())) return;
    DestroyJoint();
    PhysicsWorld& world = PhysicsWorld::Get();
    b2Body* a = own->nativeBody();
    b2Body* b = other ? other->nativeBody() : world.groundBody();
    if (a == b) return;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(_anchor);
    if (_autoConfigureConnectedAnchor) {
        // With unrotated bodies, a at (2, 1) and anchor (0.5, 0) meet the world at (2.5, 1); for b
        // at (2, 3) that is local (0.5, -2). The result is stored, so it remains the connected
        // anchor if automatic mode is later turned off.
        def.localAnchorB = b->GetLocalPoint(a->GetWorldPoint(def.localAnchorA));
        _connectedAnchor = ToVec(def.localAnchorB);
    } else {
        def.localAnchorB = ToB2(_connectedAnchor);
    }
    // Makes the angle between the bodies at build time the joint's zero angle.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _joint = world.native()->CreateJoint(&def);
    _worldGeneration = world.generation();
    _isDirty = false;
    // Sleeping bodies would not respond to the new joint.
    a->SetAwake(true);
    b->SetAwake(true);
}

}  // namespace hl
