#pragma once
// Base of the 2D colliders: the shapes of a body.
//
// A collider belongs to the nearest active Rigidbody2D on its object or an ancestor; without one
// it is static. Its shapes follow the transform's position, rotation and scale relative to that
// body. While the component is disabled or its object inactive it has no shapes. Shapes are
// rebuilt only for the collider whose settings change; other colliders of the body stay as they are.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/Bounds.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace hl {

class Rigidbody2D;
class PhysicsWorld;
class FixtureBuilder;

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // Own material; none falls back to the body's, then to the defaults.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);
    // The material in effect.
    PhysicsMaterial2D EffectiveMaterial() const;

    // World-space box around the shapes (centre at the transform, size 0 when it has none).
    Bounds bounds() const;
    // The body the shapes are attached to: the nearest active Rigidbody2D above, or null.
    Rigidbody2D* attachedRigidbody() const {
        return _isAttached.value ? _body.value : FindAttachedRigidbody();
    }
    bool OverlapPoint(Vec2 worldPoint) const;
    // True while a contact with the other collider is touching.
    bool IsTouching(const Collider2D* other) const;

    // Rises with every collider made (copies included): contacts are reported in this order,
    // which a replayed round repeats, never in the order of memory addresses.
    std::uint64_t creationSerial() const { return _serial.value; }

    // Native shapes while simulated (an edge has one per segment, a capsule three).
    const std::vector<b2Fixture*>& fixtures() const { return _fixtures.value; }
    bool HasShapes() const { return !_fixtures.value.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Adds this collider's shapes, in the frame the builder gives.
    virtual void BuildShapes(FixtureBuilder& builder) = 0;
    // Rebuilds the shapes after a setting changed (no-op while not simulated).
    void Rebuild();
    // For subclasses that extend their shapes in place (edge points appended).
    bool IsAttached() const { return _isAttached.value; }
    bool IsShapeDirty() const { return _isShapeDirty.value; }
    FixtureBuilder MakeBuilder();

    static void ReflectCommon(TypeBuilder<Collider2D> t);

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class FixtureBuilder;
    friend class ContactTracker;

    // Joins the nearest body (or a static body of its own); the shapes follow before the next step.
    void Attach();
    // Forgets the shapes; destroys them unless the whole body goes with them.
    void Detach(bool destroyFixtures);
    void DestroyFixtures();
    void BuildNow();
    // Builds pending shapes at once (for reads between steps).
    void FlushShapes() const;
    void ApplyMaterial();
    // Collider-to-body map from the transforms (the body's pose without scale).
    Affine2D ShapeFrame() const;
    b2Body* HomeBody() const;
    static Rigidbody2D* FindOwner(const Collider2D* collider);
    Rigidbody2D* FindAttachedRigidbody() const;  // when not attached

    struct Serial {
        std::uint64_t value = Next();
        Serial() = default;
        Serial(const Serial&) : value(Next()) {}
        Serial& operator=(const Serial&) { return *this; }
        static std::uint64_t Next();
    };
    Serial _serial;
    bool _isTrigger = false;
    Vec2 _offset;
    std::optional<PhysicsMaterial2D> _material;

    Transient<std::vector<b2Fixture*>> _fixtures;
    Transient<bool> _isAttached;
    Transient<bool> _isShapeDirty;
    Transient<Rigidbody2D*> _body;            // the owning body, null for a static collider
    Transient<b2Body*> _staticBody;           // own static body when there is no Rigidbody2D
    Transient<std::uint64_t> _worldGeneration;
    Transient<std::uint64_t> _syncedVersion;  // transform version the shapes agree with
    Transient<Affine2D> _shapeFrame;          // collider-to-body map the shapes were built with
    Transient<int> _slotInBody;               // 1 + index in the body's collider list
    Transient<int> _looseSlot;                // 1 + index in the world's list of watched colliders
    Transient<int> _layer;                    // layer the shapes were filtered with
};

}  // namespace hl
