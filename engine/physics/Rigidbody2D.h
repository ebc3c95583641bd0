#pragma once
// A 2D rigid body over a Box2D body.
//
// The body exists while the component is active and enabled (OnEnable creates it at the
// transform's pose, OnDisable removes it from the simulation). Colliders on this object and on
// descendants without a nearer body are attached to it. Mass is set explicitly (default 1) and
// overrides collider density; the centre of mass and inertia follow the colliders' shapes.
// Settings may be changed at any time, also before the body exists.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace hl {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool value);
    // SetBodyType, then disables `collider`, one of this body's: the outcome is exactly that of
    // the two calls (body, shapes, contacts and the order of the reports), but a collider of
    // many massless shapes (a drawn line's edge) goes far faster when the body becomes dynamic.
    void SetBodyTypeAndDisable(RigidbodyType2D type, Collider2D* collider);

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool value);
    CollisionDetectionMode2D collisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // Kinematic bodies get contacts with kinematic and static colliders too (on by default).
    bool useFullKinematicContacts() const { return _useFullKinematicContacts; }
    void SetUseFullKinematicContacts(bool value) { _useFullKinematicContacts = value; }

    // World units per second; degrees per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Material of the colliders that have none of their own; none means the defaults.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

    // Pose of the body in world space (rotation in degrees).
    Vec2 position() const;
    float rotation() const;
    // Teleports the body (and its transform) at once.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);

    // Moves the body during the next physics step. A kinematic body is exactly there after it and
    // sweeps through the way (pushing dynamic ones); a dynamic body is driven there by velocity,
    // so whatever it meets stops or deflects it. The last call before a step wins.
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);

    // Forces act during the next step; impulses change the velocity at once. World space.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // In the body's own (rotated) frame.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // At a world point, which also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

    // Centre of mass in world space.
    Vec2 worldCenterOfMass() const;
    // The local frame of the body: world point of a local point and the other way round.
    Vec2 GetPoint(Vec2 localPoint) const;
    Vec2 GetRelativePoint(Vec2 worldPoint) const;

    // The colliders attached to this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders.value; }
    int attachedColliderCount() const { return static_cast<int>(_colliders.value.size()); }

    // The native body while simulated, else null.
    b2Body* nativeBody() const { return _body.value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class FixtureBuilder;

    void CreateBody();
    void DestroyBody();
    void ApplyBodySettings();
    void ApplyMaterialToColliders();
    void MarkMassDirty() { _isMassDirty = true; }
    void FlushMass();
    // True when removing the collider's shapes before the type change leaves everything as
    // removing them after it would.
    bool MayRemoveBeforeTypeChange(RigidbodyType2D type, const Collider2D* collider) const;
    void AttachCollidersBelow();
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);

    // Settings (copied by Instantiate, read from content).
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _gravityScale = 1.0f;
    bool _freezeRotation = false;
    bool _useFullKinematicContacts = true;
    CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::Discrete;
    std::optional<PhysicsMaterial2D> _material;
    Vec2 _pendingVelocity;        // velocity to start with when the body is created
    float _pendingAngularVelocity = 0;

    // Run-time state of the simulated body.
    Transient<b2Body*> _body;
    Transient<std::uint64_t> _worldGeneration;
    Transient<std::uint64_t> _syncedVersion;   // transform version the body last agreed with
    Transient<Vec3> _syncedScale;              // scale the attached shapes were built with
    Transient<bool> _isMassDirty;
    Transient<bool> _hasMoveTarget;
    Transient<bool> _hasRotationTarget;
    Transient<Vec2> _moveTarget;
    Transient<float> _rotationTarget;          // degrees
    Transient<Vec2> _velocityBeforeMove;
    Transient<float> _angularVelocityBeforeMove;
    Transient<int> _syncedLayer;
    Transient<Vec2> _writtenPosition;          // pose last written to the transform
    Transient<float> _writtenAngle;            // radians
    Transient<bool> _hasWrittenPose;
    Transient<Vec2> _stepStartPosition;        // pose before the last step (render interpolation)
    Transient<float> _stepStartAngle;          // radians
    Transient<bool> _isContinuousCounted;
    Transient<int> _worldSlot;                 // 1 + index in PhysicsWorld's body list, 0 when none
    Transient<std::vector<Collider2D*>> _colliders;
};

}  // namespace hl
