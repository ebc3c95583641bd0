/*
 * Ties a collider's fixtures to the Box2D body that carries them. Attach chooses the owning
 * Rigidbody2D, or none, and queues the collider; BuildNow later makes the fixtures, on a static
 * body of its own when there is no owner; Detach takes everything down again. Setters that alter
 * geometry only raise the dirty flag, so several changes before a build cost one rebuild. Reads
 * that need current shapes, such as bounds, flush the pending build first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/FixtureRemoval.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

// One counter serves all colliders and starts at 1, so no collider has serial 0.
std::uint64_t Collider2D::Serial::Next() {
    static std::uint64_t next = 0;
    return ++next;
}

// Disabling, destroying and destruction may all reach Detach for one collider; the first call
// clears _isAttached and the later ones return at once.
Collider2D::~Collider2D() { Detach(true); }

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(true); }
void Collider2D::OnDestroy() { Detach(true); }

Rigidbody2D* Collider2D::FindOwner(const Collider2D* collider) {
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        // The first body of an object is nearly always the one (and a line holds hundreds of
        // colliders after it), so look at it before scanning all components.
        Rigidbody2D* first = t->gameObject()->GetComponent<Rigidbody2D>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        // A disabled first body does not end the search: the object's other bodies are tried, then
        // the parent's.
        for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Rigidbody2D* Collider2D::FindAttachedRigidbody() const {
    return isActiveAndEnabled() ? FindOwner(this) : nullptr;
}

// Null for a static collider until BuildNow has created its body.
b2Body* Collider2D::HomeBody() const {
    if (_body.value) return _body.value->nativeBody();
    return _staticBody.value;
}

void Collider2D::Attach() {
    if (_isAttached || !isActiveAndEnabled() || gameObject()->IsTemplate()) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    Rigidbody2D* owner = FindOwner(this);
    if (owner) {
        // Returning before _isAttached is set matters: the later Attach would otherwise be turned
        // away.
        if (!owner->nativeBody()) return;  // the body attaches its colliders when it is created
        _body = owner;
        owner->AddCollider(this);
        // A collider on a child object can move relative to its body, which changes its shape
        // frame, so the world has to watch it.
        if (owner->gameObject() != gameObject()) world.AddLooseCollider(this);
    } else {
        _body = nullptr;
        world.AddLooseCollider(this);
    }
    _isAttached = true;
    _worldGeneration = world.generation();
    _layer = gameObject()->layer();
    _syncedVersion = transform()->version();
    _isShapeDirty = true;
    world.AddDirtyCollider(this);
}

void Collider2D::DestroyFixtures() {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Must come first: the tracker walks this collider's fixture list, which is destroyed and
    // cleared below.
    world.contacts().ForgetCollider(this);
    b2Body* home = HomeBody();
    if (home && !_fixtures.value.empty()) {
        hl::DestroyFixtures(home, _fixtures.value);
        world.contacts().NoteShapesRemoved(home);
    }
    _fixtures.value.clear();
    if (_body.value) _body.value->MarkMassDirty();
}

void Collider2D::Detach(bool destroyFixtures) {
    if (!_isAttached) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    _isAttached = false;
    _isShapeDirty = false;
    if (_worldGeneration != world.generation()) {
        _fixtures.value.clear();
        return;
    }
    if (destroyFixtures) {
        DestroyFixtures();
    } else {
        world.contacts().ForgetCollider(this);
        _fixtures.value.clear();
    }
    if (b2Body* own = _staticBody.value) {
        world.contacts().ForgetBody(own);
        world.native()->DestroyBody(own);
        _staticBody = nullptr;
    }
    if (Rigidbody2D* rb = _body.value) rb->RemoveCollider(this);
    world.RemoveLooseCollider(this);
    // Cleared last, because DestroyFixtures finds the home body and marks its mass dirty through
    // _body.
    _body = nullptr;
}

void Collider2D::Rebuild() {
    // A dirty collider is already waiting for its build, so it is not queued again.
    if (!_isAttached || _isShapeDirty) return;
    _isShapeDirty = true;
    PhysicsWorld::Get().AddDirtyCollider(this);
}

void Collider2D::FlushShapes() const {
    if (_isAttached && _isShapeDirty) const_cast<Collider2D*>(this)->BuildNow();
}

// Maps collider space to world, then into the body's unscaled pose. With the body at (10, 0) and
// the collider at (12, 0), unrotated and scaled by 2, local (1, 0) is world (14, 0) and body (4,
// 0). A static collider uses its own pose, so position and rotation cancel out and the scale
// stays.
Affine2D Collider2D::ShapeFrame() const {
    Affine2D local = transform()->LocalToWorld();
    const Transform* frameOf = _body.value ? _body.value->transform() : transform();
    return PoseAffine(frameOf->position().xy(), frameOf->rotation()).Inverse() * local;
}

void Collider2D::BuildNow() {
    // A read may have built the shapes ahead of the queue; the cleared flag then makes a second
    // call do nothing.
    if (!_isAttached || !_isShapeDirty) return;
    _isShapeDirty = false;
    if (!_fixtures.value.empty()) {
        // Pairs that the new shapes still touch go on without an exit and a fresh enter.
        ContactTracker& contacts = PhysicsWorld::Get().contacts();
        contacts.BeginRebuild(this);
        DestroyFixtures();
        contacts.EndRebuild();
    }
    b2Body* home = HomeBody();
    if (!home) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(transform()->position().xy());
        // Transform rotations are in degrees, Box2D angles in radians.
        def.angle = transform()->rotation() * kDegToRad;
        home = _staticBody = PhysicsWorld::Get().native()->CreateBody(&def);
    }
    _syncedVersion = transform()->version();
    _shapeFrame = ShapeFrame();
    FixtureBuilder builder(this, home, _shapeFrame);
    BuildShapes(builder);
}

// Uses the stored frame, so shapes added in place line up with those of the last build.
FixtureBuilder Collider2D::MakeBuilder() { return FixtureBuilder(this, HomeBody(), _shapeFrame); }

void Collider2D::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset.x == _offset.x && offset.y == _offset.y) return;
    _offset = offset;
    Rebuild();
}

PhysicsMaterial2D Collider2D::EffectiveMaterial() const {
    if (_material) return *_material;
    if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial()) return *rb->sharedMaterial();
    return PhysicsMaterial2D{};
}

// Needs no rebuild: friction and restitution are written straight to the existing fixtures, and
// without fixtures only the setting is stored.
void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    _material = material;
    ApplyMaterial();
}

void Collider2D::ApplyMaterial() {
    PhysicsMaterial2D m = EffectiveMaterial();
    for (b2Fixture* f : _fixtures.value) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

Bounds Collider2D::bounds() const {
    FlushShapes();
    if (_fixtures.value.empty()) return {Vec3(transform()->position().xy()), Vec3()};
    // Seeded with the first fixture's box, so the world origin is not drawn into the result.
    b2AABB box = TightAABB(_fixtures.value.front());
    for (std::size_t i = 1; i < _fixtures.value.size(); ++i)
        box.Combine(TightAABB(_fixtures.value[i]));
    return Bounds::FromMinMax(Vec3(box.lowerBound.x, box.lowerBound.y, 0),
                              Vec3(box.upperBound.x, box.upperBound.y, 0));
}

// Edge shapes enclose no area, so Box2D never reports a point inside them.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    FlushShapes();
    for (b2Fixture* f : _fixtures.value)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

// Answers from the tracker's recorded pairs without flushing; a pair held over a rebuild still
// counts as touching. A null collider gives false.
bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && PhysicsWorld::Get().contacts().IsTouching(this, other);
}

// Each loader reads into a local and calls the setter only on success, so a failed read leaves the
// old value. Before the collider is attached the setters merely store.
void Collider2D::ReflectCommon(TypeBuilder<Collider2D> t) {
    t.Custom("offset", [](Collider2D& c, const Json& j, LoadContext& ctx) {
        Vec2 v;
        if (!FieldCodec<Vec2>::Read(j, v, ctx)) return false;
        c.SetOffset(v);
        return true;
    });
    t.Custom("isTrigger", [](Collider2D& c, const Json& j, LoadContext& ctx) {
        bool v = false;
        if (!FieldCodec<bool>::Read(j, v, ctx)) return false;
        c.SetIsTrigger(v);
        return true;
    });
    t.Custom("material", [](Collider2D& c, const Json& j, LoadContext& ctx) {
        // An explicit null removes the own material, which brings back the fallback to the body's.
        if (j.is_null()) {
            c.SetSharedMaterial(std::nullopt);
            return true;
        }
        PhysicsMaterial2D m;
        if (!FieldCodec<PhysicsMaterial2D>::Read(j, m, ctx)) return false;
        c.SetSharedMaterial(m);
        return true;
    });
}

}  // namespace hl
