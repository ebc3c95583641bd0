#pragma once
// Pins this object's body to another body (or to the world) at an anchor, free to turn.
//
// Needs a Rigidbody2D on the same object. The joint exists while both sides are simulated and is
// rebuilt when one comes back; changing a setting rebuilds it before the next step.
#include <cstdint>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;

namespace hl {

class Rigidbody2D;
class PhysicsWorld;

class HingeJoint2D : public Component {
public:
    static void Reflect(TypeBuilder<HingeJoint2D>& t);

    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D&) = default;
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return _connectedBody.Get(); }
    // Null pins the body to the world at the connected anchor (world coordinates).
    void SetConnectedBody(Rigidbody2D* body);
    // In this body's local frame.
    Vec2 anchor() const { return _anchor; }
    void SetAnchor(Vec2 localAnchor);
    // In the connected body's local frame (world when there is none).
    Vec2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    // On (default): the connected anchor is computed to meet the anchor when the joint is built.
    bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);

    Rigidbody2D* attachedRigidbody() const;
    bool IsConnected() const { return _joint.value != nullptr; }
    b2Joint* nativeJoint() const { return _joint.value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void MarkDirty();
    // Builds the joint if it is due and both sides are simulated.
    void Refresh();
    void DestroyJoint();

    Ref<Rigidbody2D> _connectedBody;
    Vec2 _anchor;
    Vec2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;

    Transient<b2Joint*> _joint;
    Transient<std::uint64_t> _worldGeneration;
    Transient<bool> _isRegistered;
    Transient<bool> _isDirty;
};

}  // namespace hl
