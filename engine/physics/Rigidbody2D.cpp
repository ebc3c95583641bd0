/*
 * Ties a component to a Box2D body that exists while the component is enabled. Settings live in
 * members and are copied to the body when there is one, so they survive disabling and CreateBody
 * can build from them again. Mass is worked out late: changes mark it dirty, and FlushMass runs
 * before forces are applied and in each world step. Direct pose setters act at once, while
 * MovePosition and MoveRotation leave a target for the next step. When a body goes away, its still
 * active colliders are attached anew elsewhere.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace hl {
namespace {

// A value outside the enum falls through the switch and becomes dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Wraps a member setter as a JSON reader, so loaded values pass through the same clamping and body
// updates as values set from code. If decoding fails, the setter is not called and the component
// keeps its old value.
template <typename V>
auto Setter(void (Rigidbody2D::*set)(V)) {
    return [set](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        std::decay_t<V> v{};
        if (!FieldCodec<std::decay_t<V>>::Read(j, v, ctx)) return false;
        (rb.*set)(v);
        return true;
    };
}

// Walks from the component's own object up to the root, because a parent may be marked destroyed
// while the child is not yet.
bool IsInDestroyedHierarchy(const Component* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyed()) return true;
    return false;
}

}  // namespace

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Custom("bodyType", Setter(&Rigidbody2D::SetBodyType))
        .Custom("isKinematic", Setter(&Rigidbody2D::SetIsKinematic))
        .Custom("mass", Setter(&Rigidbody2D::SetMass))
        .Custom("drag", Setter(&Rigidbody2D::SetDrag))
        .Custom("angularDrag", Setter(&Rigidbody2D::SetAngularDrag))
        .Custom("gravityScale", Setter(&Rigidbody2D::SetGravityScale))
        .Custom("freezeRotation", Setter(&Rigidbody2D::SetFreezeRotation))
        .Custom("collisionDetection", Setter(&Rigidbody2D::SetCollisionDetectionMode))
        .Custom("useFullKinematicContacts", Setter(&Rigidbody2D::SetUseFullKinematicContacts))
        .Custom("material", [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
            // Null is a valid value that takes the material away, unlike a failed read, which
            // leaves it alone.
            if (j.is_null()) {
                rb.SetSharedMaterial(std::nullopt);
                return true;
            }
            PhysicsMaterial2D m;
            if (!FieldCodec<PhysicsMaterial2D>::Read(j, m, ctx)) return false;
            rb.SetSharedMaterial(m);
            return true;
        });
}
HL_REGISTER_COMPONENT(Rigidbody2D);

// Disable, destroy and destructor may all run for one component; DestroyBody returns at once when
// the body is already gone.
Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

// Builds the body from the stored settings and the present transform, registers it, then gathers
// colliders. The early return keeps a second call from registering the component twice.
void Rigidbody2D::CreateBody() {
    if (_body.value) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    Transform* t = transform();
    b2BodyDef def;
    def.type = ToB2(_bodyType);
    def.position = hl::ToB2(t->position().xy());
    def.angle = t->rotation() * kDegToRad;
    // Velocities saved by DestroyBody, or set while there was no body, take effect here.
    def.linearVelocity = hl::ToB2(_pendingVelocity);
    def.angularVelocity = _pendingAngularVelocity * kDegToRad;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.bullet = _collisionDetection == CollisionDetectionMode2D::Continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = world.native()->CreateBody(&def);
    // Lets DestroyBody recognise a handle from a world that Reset has since replaced.
    _worldGeneration = world.generation();
    // The body starts from this very transform, so the first sync finds nothing to push.
    _syncedVersion = t->version();
    _syncedScale = t->lossyScale();
    _syncedLayer = gameObject()->layer();
    // Poses and targets left over from an earlier body must not reach this one.
    _hasWrittenPose = false;
    _hasMoveTarget = false;
    _hasRotationTarget = false;
    world.AddBody(this);
    if (def.bullet) {
        world.ChangeContinuousBodies(1);
        _isContinuousCounted = true;
    }
    world.MarkForKinematicContacts(_body);
    AttachCollidersBelow();
    // The final mass depends on the colliders just attached, so it waits for the next FlushMass.
    MarkMassDirty();
}

// Takes over active colliders on this object and its children that now belong to this body, such
// as ones that had a static body of their own. Colliders whose owner is another Rigidbody2D stay
// with it.
void Rigidbody2D::AttachCollidersBelow() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (!c->isActiveAndEnabled() || Collider2D::FindOwner(c) != this) continue;
        if (c->_isAttached && c->_body.value == this) continue;
        c->Detach(true);
        c->Attach();
    }
}

// Saves the velocities, detaches the colliders, destroys the native body, and finally offers the
// colliders a new home.
void Rigidbody2D::DestroyBody() {
    b2Body* body = _body.value;
    if (!body) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Cleared first, so anything called back during the teardown sees a component without a body.
    _body = nullptr;
    // The saved pointer is dangling in this case and must not be touched; Reset has already
    // cleared the lists.
    if (_worldGeneration != world.generation()) return;  // that world is gone
    _pendingVelocity = ToVec(body->GetLinearVelocity());
    _pendingAngularVelocity = body->GetAngularVelocity() * kRadToDeg;
    std::vector<Collider2D*> colliders;
    // With the member list emptied and each slot set to 0, a RemoveCollider call made while
    // detaching finds nothing to do and cannot disturb the loop.
    colliders.swap(_colliders.value);
    for (Collider2D* c : colliders) {
        c->_slotInBody = 0;
        c->Detach(false);
    }
    // The tracker has to drop the body while the pointer is still valid.
    world.contacts().ForgetBody(body);
    world.native()->DestroyBody(body);  // reports the ended contacts, drops joints
    world.RemoveBody(this);
    if (_isContinuousCounted) {
        world.ChangeContinuousBodies(-1);
        _isContinuousCounted = false;
    }
    // Colliders that stay active (this component alone was disabled) move to the next owner;
    // nothing moves while the hierarchy is being destroyed.
    if (gameObject()->IsDestroyed()) return;
    for (Collider2D* c : colliders)
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && !IsInDestroyedHierarchy(c)) c->Attach();
}

// The slot is the index plus one, with 0 meaning not listed, as for bodies in PhysicsWorld.
void Rigidbody2D::AddCollider(Collider2D* collider) {
    _colliders.value.push_back(collider);
    collider->_slotInBody = static_cast<int>(_colliders.value.size());
    MarkMassDirty();
}

void Rigidbody2D::RemoveCollider(Collider2D* collider) {
    int slot = collider->_slotInBody;
    auto& list = _colliders.value;
    // Checks range and identity as well as the slot, so a stale slot cannot remove somebody else's
    // entry. The last collider then fills the gap.
    if (slot <= 0 || slot > static_cast<int>(list.size()) || list[slot - 1] != collider) return;
    Collider2D* last = list.back();
    list[slot - 1] = last;
    last->_slotInBody = slot;
    list.pop_back();
    collider->_slotInBody = 0;
    MarkMassDirty();
}

// Gives the body the configured mass while keeping the centre and the spread that its shapes
// imply. Box2D derives mass from density times area, so its result serves only as a proportion to
// scale.
void Rigidbody2D::FlushMass() {
    b2Body* body = _body.value;
    if (!body || !_isMassDirty) return;
    _isMassDirty = false;
    // The flag is cleared even for bodies that are not dynamic; SetBodyType raises it again when
    // one becomes dynamic.
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Box2D gives a body without area a mass of 1 at its origin.
    float computed = 0;
    // Sums the real shape mass, because the body's own figure cannot tell a default mass of 1 from
    // a computed one.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData fm;
        f->GetMassData(&fm);
        computed += fm.mass;
    }
    float mass = std::max(_mass, 1e-4f);
    float centerInertia = 0;
    if (computed > 0) {
        // Box2D reports inertia about the body origin, so the centre's share is taken off before
        // scaling. Shapes of 4 kg with a central inertia of 2 and a configured mass of 10 give 5.
        centerInertia = (md.I - md.mass * b2Dot(md.center, md.center)) * (mass / md.mass);
    } else {
        // Edges only: inertia of a thin rod over the shapes' extent.
        b2AABB box;
        bool any = false;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB fb;
            f->GetShape()->ComputeAABB(&fb, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
            if (any) box.Combine(fb); else box = fb;
            any = true;
        }
        md.center = any ? box.GetCenter() : b2Vec2_zero;
        // Without any shape a 1 by 1 extent is assumed, so the inertia stays above zero: mass 6
        // gives 6 * 2 / 12 = 1.
        b2Vec2 e = any ? box.upperBound - box.lowerBound : b2Vec2(1, 1);
        centerInertia = mass * (e.x * e.x + e.y * e.y) / 12.0f;
    }
    md.mass = mass;
    // SetMassData also expects inertia about the body origin, so the offset term goes back in with
    // the new mass.
    md.I = centerInertia + mass * b2Dot(md.center, md.center);
    body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) return;
    _bodyType = type;
    if (b2Body* body = _body.value) {
        // Box2D recomputes the mass from densities inside this call, so the configured mass is put
        // back straight after it.
        body->SetType(ToB2(type));
        MarkMassDirty();
        FlushMass();
        PhysicsWorld::Get().MarkForKinematicContacts(body);
    }
}

// False always selects Dynamic, so it also turns a static body into a dynamic one.
void Rigidbody2D::SetIsKinematic(bool value) {
    SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Box2D's type change touches every shape in the broad phase and a dynamic body recomputes its
// mass for every shape removed, so each removal after the change scans the broad phase's move
// buffer and walks all the shapes. Removed first, from a body that is not dynamic yet, they skip
// both. The tree, the pairs and the mass come out the same (see docs/ARCHITECTURE.md, "Line
// release"); only the exits would come in another order, and the tracker puts them back in the
// order the type change gives.
void Rigidbody2D::SetBodyTypeAndDisable(RigidbodyType2D type, Collider2D* collider) {
    // The plain route, type first and disabling second, defines the result that the faster one
    // below has to match. A null collider means only the type changes.
    if (!collider || !MayRemoveBeforeTypeChange(type, collider)) {
        SetBodyType(type);
        if (collider) collider->SetEnabled(false);
        return;
    }
    ContactTracker& contacts = PhysicsWorld::Get().contacts();
    // Both the disabling and the type change must stay between Begin and End, since the exits they
    // cause are the ones to be reordered.
    contacts.BeginExitOrder(_body.value);
    collider->SetEnabled(false);
    SetBodyType(type);
    contacts.EndExitOrder();
}

// Decides whether removing the shapes first gives the same outcome as removing them last. That
// needs a change from a non-dynamic to a dynamic body, a collider attached to this body whose
// fixtures all have density 0, and another collider that brings mass.
bool Rigidbody2D::MayRemoveBeforeTypeChange(RigidbodyType2D type, const Collider2D* collider) const {
    b2Body* body = _body.value;
    if (!body || type != RigidbodyType2D::Dynamic || type == _bodyType ||
        body->GetType() == b2_dynamicBody || !collider->enabled() || !collider->HasShapes() ||
        collider->_body.value != this)
        return false;
    for (b2Fixture* f : collider->fixtures())
        if (f->GetDensity() != 0.0f) return false;
    // Some shape keeps mass: the mass then never depends on the removed ones.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0.0f && ColliderOf(f) != collider) return true;
    return false;
}

// The floor of 1e-4 keeps zero and negative input from producing a massless body.
void Rigidbody2D::SetMass(float mass) {
    _mass = std::max(mass, 1e-4f);
    MarkMassDirty();
    FlushMass();
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up, so it becomes 0.
    _drag = std::max(drag, 0.0f);
    if (_body.value) _body.value->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_body.value) _body.value->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body.value) {
        _body.value->SetGravityScale(scale);
        // A sleeping body would otherwise stay where it rests, even if gravity now pulls it
        // another way.
        _body.value->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    _freezeRotation = value;
    if (_body.value) {
        // Box2D also stops any present spin when the flag changes.
        _body.value->SetFixedRotation(value);  // resets the mass data
        MarkMassDirty();
        FlushMass();
    }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    _collisionDetection = mode;
    bool continuous = mode == CollisionDetectionMode2D::Continuous;
    if (!_body.value) return;
    _body.value->SetBullet(continuous);
    // Compares with what was counted, not with the old mode, so setting the same mode twice
    // changes the world's count once. Without a body, CreateBody does the counting.
    if (continuous != _isContinuousCounted.value) {
        PhysicsWorld::Get().ChangeContinuousBodies(continuous ? 1 : -1);
        _isContinuousCounted = continuous;
    }
}

Vec2 Rigidbody2D::velocity() const {
    return _body.value ? ToVec(_body.value->GetLinearVelocity()) : _pendingVelocity;
}

// Static bodies ignore velocity. Without a body the value is kept and handed over by CreateBody.
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (_bodyType == RigidbodyType2D::Static) return;
    if (_body.value)
        _body.value->SetLinearVelocity(hl::ToB2(v));
    else
        _pendingVelocity = v;
}

// Degrees per second outside, radians per second inside Box2D; the pending value is kept in
// degrees.
float Rigidbody2D::angularVelocity() const {
    return _body.value ? _body.value->GetAngularVelocity() * kRadToDeg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_bodyType == RigidbodyType2D::Static) return;
    if (_body.value)
        _body.value->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        _pendingAngularVelocity = degreesPerSecond;
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    _material = material;
    for (Collider2D* c : _colliders.value) c->ApplyMaterial();
}

// Reads the body rather than the transform, so the result is the simulated pose even while drawing
// has moved the transform in between. A transform moved by code shows here only after the next
// sync.
Vec2 Rigidbody2D::position() const {
    return _body.value ? ToVec(_body.value->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    return _body.value ? _body.value->GetAngle() * kRadToDeg : transform()->rotation();
}

// Teleports at once and keeps velocity and angle. Transform and body are both written here, so the
// version is recorded to spare the next sync.
void Rigidbody2D::SetPosition(Vec2 p) {
    Transform* t = transform();
    t->SetPosition(Vec3(p.x, p.y, t->position().z));
    if (b2Body* body = _body.value) {
        body->SetTransform(hl::ToB2(p), body->GetAngle());
        body->SetAwake(true);
        _syncedVersion = t->version();
        _hasWrittenPose = false;  // a jump: drawn where it is until the next step
        PhysicsWorld::Get().MarkForKinematicContacts(body);
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    t->SetRotation(degrees);
    if (b2Body* body = _body.value) {
        body->SetTransform(body->GetPosition(), degrees * kDegToRad);
        body->SetAwake(true);
        _syncedVersion = t->version();
        _hasWrittenPose = false;
        PhysicsWorld::Get().MarkForKinematicContacts(body);
    }
}

// Only records the target; the next step moves the body there, and a later call before that step
// replaces it. Static bodies and components without a body jump immediately instead.
void Rigidbody2D::MovePosition(Vec2 target) {
    if (_bodyType == RigidbodyType2D::Static || !_body.value) {
        SetPosition(target);
        return;
    }
    _hasMoveTarget = true;
    _moveTarget = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (_bodyType == RigidbodyType2D::Static || !_body.value) {
        SetRotation(degrees);
        return;
    }
    _hasRotationTarget = true;
    _rotationTarget = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = _body.value;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // An impulse is divided by the mass at once: 10 on a mass of 2 adds 5 m/s, so a pending mass
    // change has to be applied first. A force instead gathers until the step.
    FlushMass();
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(hl::ToB2(force), true);
    else
        body->ApplyForceToCenter(hl::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = _body.value;
    if (!body) return;
    // Turns the force with the body: at 90 degrees a local (1, 0) pushes along world (0, 1).
    // AddForce then ignores bodies that are not dynamic.
    AddForce(ToVec(body->GetWorldVector(hl::ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    b2Body* body = _body.value;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The spin depends on the lever arm from the centre of mass, which a pending collider change
    // may have moved.
    FlushMass();
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulse(hl::ToB2(force), hl::ToB2(worldPoint), true);
    else
        body->ApplyForce(hl::ToB2(force), hl::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = _body.value;
    if (!body || body->GetType() != b2_dynamicBody) return;
    FlushMass();
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return _body.value && _body.value->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (_body.value) _body.value->SetAwake(true);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!_body.value) return position();
    // A pending mass change can shift the centre, so this const getter applies it before reading.
    const_cast<Rigidbody2D*>(this)->FlushMass();
    return ToVec(_body.value->GetWorldCenter());
}

// Uses position and rotation only, so the transform's scale does not stretch the local point.
// GetRelativePoint is its inverse.
Vec2 Rigidbody2D::GetPoint(Vec2 localPoint) const {
    return PoseAffine(position(), rotation()).Apply(localPoint);
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 worldPoint) const {
    return PoseAffine(position(), rotation()).Inverse().Apply(worldPoint);
}

}  // namespace hl
