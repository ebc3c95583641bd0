/*
 * Keeps one Box2D world and the components' transforms in agreement around each fixed step.
 * Components register themselves in plain pointer lists, and Step walks those lists: changed poses
 * go in, forces and move targets are applied, Box2D solves, and the results go back to the
 * transforms before contacts are delivered. Transform version numbers tell a pose written by
 * physics from one set by other code, so physics never reads its own output back as a move. Reset
 * swaps in a fresh world and raises the generation, by which a component can tell that a native
 * handle it still holds belongs to a world already freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {
namespace {

// Used for metres and radians alike: a smaller difference between a transform and its body counts
// as rounding and leaves the body untouched.
constexpr float _constPoseEpsilon = 1e-6f;

// Box2D removes joints together with a body; the joint component must hear of it.
class JointGoodbye : public b2DestructionListener {
public:
    // Called from DestroyBody for each joint still attached to the dying body, just before the
    // joint is freed, so the pointer is good only during this call.
    void SayGoodbye(b2Joint* joint) override { PhysicsWorld::Get().ForgetJoint(joint); }
    void SayGoodbye(b2Fixture*) override {}
};
// The world stores only a raw pointer to this listener, so it must live at least as long as the
// world is in use.
JointGoodbye g_jointGoodbye;

// Fills the gap with the last element instead of shifting the rest, so order is not kept: erasing
// B from A, B, C, D leaves A, D, C. A value that is not in the list changes nothing.
template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    // Must exist before CreateWorld, which hands its raw pointer to Box2D as contact listener and
    // filter.
    _contacts = std::make_unique<ContactTracker>();
    CreateWorld();
    FrameHooks::Add(FrameStage::PhysicsStep, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
    FrameHooks::Add(FrameStage::EngineReset, [] { PhysicsWorld::Reset(); });
    FrameHooks::Add(FrameStage::BeforeFree, [] { PhysicsWorld::Get().contacts().DeliverLate(); });
    // Around everything that draws (cameras at 0, UI at 100, present at 1000).
    FrameHooks::Add(FrameStage::Render, [] { PhysicsWorld::Get().InterpolateForRender(); }, -1000);
    FrameHooks::Add(FrameStage::Render, [] { PhysicsWorld::Get().RestoreAfterRender(); }, 100000);
}

// Defined here because the unique_ptr members need the complete b2World and ContactTracker types
// to delete them.
PhysicsWorld::~PhysicsWorld() = default;

// Also serves Reset: assigning the new world frees the old one with its bodies and joints, which
// is why the cached ground body is dropped here too. Continuous collision starts off until
// ChangeContinuousBodies counts a body that wants it.
void PhysicsWorld::CreateWorld() {
    _world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    _world->SetContactListener(_contacts.get());
    _world->SetContactFilter(_contacts.get());
    _world->SetDestructionListener(&g_jointGoodbye);
    _world->SetContinuousPhysics(false);
    _ground = nullptr;
}

// Clears the native handles first, then the lists, and replaces the world last, so no registered
// component is left pointing into freed Box2D memory. The PhysicsWorld object itself stays, and
// its step count runs on.
void PhysicsWorld::Reset() {
    PhysicsWorld& w = Get();
    // Let every component forget its native handles; the world goes with them.
    for (HingeJoint2D* j : w._joints) j->_joint = nullptr, j->_isRegistered = false;
    for (Rigidbody2D* b : w._bodies) {
        for (Collider2D* c : b->_colliders.value) {
            c->_fixtures.value.clear();
            c->_isAttached = false;
            c->_body = nullptr;
            c->_slotInBody = 0;
            c->_looseSlot = 0;
        }
        b->_colliders.value.clear();
        b->_body = nullptr;
        // Slot 0 means not registered, so a later RemoveBody returns at once instead of swapping
        // entries in a list that has been filled anew.
        b->_worldSlot = 0;
    }
    for (Collider2D* c : w._looseColliders) {
        c->_fixtures.value.clear();
        c->_isAttached = false;
        c->_body = nullptr;
        c->_staticBody = nullptr;
        c->_looseSlot = 0;
    }
    w._bodies.clear();
    w._looseColliders.clear();
    w._joints.clear();
    w._effectors.clear();
    w._drawnPoses.clear();
    w._dirtyColliders.clear();
    w._contacts->Clear();
    w._continuousBodies = 0;
    w._generation++;
    w.CreateWorld();
    Physics2D::ResetSettings();
}

// Created on first use, since a default b2BodyDef is already a static body at the origin. The
// world owns it, so the pointer must not be kept across a Reset.
b2Body* PhysicsWorld::groundBody() {
    if (!_ground) {
        b2BodyDef def;
        _ground = _world->CreateBody(&def);
    }
    return _ground;
}

Vec2 PhysicsWorld::gravity() const { return ToVec(_world->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { _world->SetGravity(ToB2(g)); }

// The slot is the list index plus one, which leaves 0 free to mean not registered. Duplicates are
// not checked here; CreateBody calls this only after making a new body.
void PhysicsWorld::AddBody(Rigidbody2D* body) {
    _bodies.push_back(body);
    body->_worldSlot = static_cast<int>(_bodies.size());
}

// Constant-time removal through the stored slot: taking out slot 2 of A, B, C, D moves D to index
// 1, gives it slot 2 and drops the tail.
void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
    int slot = body->_worldSlot;
    if (slot <= 0) return;
    Rigidbody2D* last = _bodies.back();
    _bodies[slot - 1] = last;
    last->_worldSlot = slot;
    _bodies.pop_back();
    // Must come after the slot of the last body is written, because the removed body may itself be
    // the last one.
    body->_worldSlot = 0;
}

void PhysicsWorld::AddLooseCollider(Collider2D* collider) {
    if (collider->_looseSlot > 0) return;
    _looseColliders.push_back(collider);
    collider->_looseSlot = static_cast<int>(_looseColliders.size());
}

void PhysicsWorld::RemoveLooseCollider(Collider2D* collider) {
    int slot = collider->_looseSlot;
    if (slot <= 0) return;
    Collider2D* last = _looseColliders.back();
    _looseColliders[slot - 1] = last;
    last->_looseSlot = slot;
    _looseColliders.pop_back();
    collider->_looseSlot = 0;
}

// Held as a Ref, so a collider destroyed before the build reads as null there. The same collider
// may be queued more than once.
void PhysicsWorld::AddDirtyCollider(Collider2D* collider) { _dirtyColliders.emplace_back(collider); }

// Box2D frees the joint right after this, so the component's handle has to go now. Joints without
// a component in their user data are ignored.
void PhysicsWorld::ForgetJoint(b2Joint* joint) {
    auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
    if (!hinge) return;
    hinge->_joint = nullptr;
    hinge->MarkDirty();
}

// The search keeps a joint from being listed twice; Step would refresh it twice, and RemoveJoint
// takes out a single entry.
void PhysicsWorld::AddJoint(HingeJoint2D* joint) {
    if (std::find(_joints.begin(), _joints.end(), joint) == _joints.end()) _joints.push_back(joint);
}
void PhysicsWorld::RemoveJoint(HingeJoint2D* joint) { EraseValue(_joints, joint); }
void PhysicsWorld::AddEffector(BuoyancyEffector2D* effector) {
    if (std::find(_effectors.begin(), _effectors.end(), effector) == _effectors.end())
        _effectors.push_back(effector);
}
void PhysicsWorld::RemoveEffector(BuoyancyEffector2D* effector) { EraseValue(_effectors, effector); }

// Box2D has one switch for the whole world, so it stays on while at least one body is counted.
// Each +1 needs its matching -1.
void PhysicsWorld::ChangeContinuousBodies(int delta) {
    _continuousBodies = std::max(0, _continuousBodies + delta);
    _world->SetContinuousPhysics(_continuousBodies > 0);
}

// Dynamic bodies are left out because Box2D finds their contacts itself; it makes no pairs between
// two bodies that are both not dynamic.
void PhysicsWorld::MarkForKinematicContacts(b2Body* body) {
    if (body && body->GetType() != b2_dynamicBody) _contacts->MarkMoved(body);
}

void PhysicsWorld::BuildDirtyShapes() {
    if (_dirtyColliders.empty()) return;
    std::vector<Ref<Collider2D>> dirty;
    // Taking the list away first means a collider queued during BuildNow lands in a fresh list and
    // cannot disturb this loop.
    dirty.swap(_dirtyColliders);
    for (auto& ref : dirty)
        if (Collider2D* c = ref.Get()) c->BuildNow();
}

// Pushes layer, pose and scale into the body, each only when it differs from what was last synced.
// Only colliders on the body's own object are handled here; those on other objects go through
// SyncLooseCollider.
void PhysicsWorld::SyncBodyIn(Rigidbody2D* rb) {
    b2Body* body = rb->_body;
    Transform* t = rb->transform();
    GameObject* go = rb->gameObject();
    if (go->layer() != rb->_syncedLayer) {
        rb->_syncedLayer = go->layer();
        for (Collider2D* c : rb->_colliders.value)
            if (c->gameObject() == go)
                for (b2Fixture* f : c->_fixtures.value) f->Refilter();
        MarkForKinematicContacts(body);
    }
    // WriteBackPoses stores the version after its own writes, so a body moved only by the solver
    // stops here.
    if (t->version() == rb->_syncedVersion) return;
    rb->_syncedVersion = t->version();
    Vec2 p = t->position().xy();
    float angle = t->rotation() * kDegToRad;
    b2Vec2 bp = body->GetPosition();
    if (std::abs(bp.x - p.x) > _constPoseEpsilon || std::abs(bp.y - p.y) > _constPoseEpsilon ||
        std::abs(body->GetAngle() - angle) > _constPoseEpsilon) {
        // A teleport that keeps the velocity. A sleeping dynamic body is woken, or it would hang
        // wherever it was put.
        body->SetTransform(ToB2(p), angle);
        if (body->GetType() == b2_dynamicBody)
            body->SetAwake(true);
        else
            MarkForKinematicContacts(body);
    }
    Vec3 scale = t->lossyScale();
    if (!(scale == rb->_syncedScale.value)) {
        rb->_syncedScale = scale;
        for (Collider2D* c : rb->_colliders.value)
            if (c->gameObject() == go) c->Rebuild();
    }
}

void PhysicsWorld::SyncLooseCollider(Collider2D* c) {
    if (!c->_isAttached) return;
    GameObject* go = c->gameObject();
    if (go->layer() != c->_layer) {
        c->_layer = go->layer();
        for (b2Fixture* f : c->_fixtures.value) f->Refilter();
        MarkForKinematicContacts(c->HomeBody());
    }
    Transform* t = c->transform();
    if (t->version() == c->_syncedVersion) return;
    c->_syncedVersion = t->version();
    // Set for a collider that has a static body of its own, which can simply be moved along.
    // Without one, only the frame check below applies.
    if (b2Body* home = c->_staticBody) {
        Vec2 p = t->position().xy();
        float angle = t->rotation() * kDegToRad;
        b2Vec2 bp = home->GetPosition();
        if (std::abs(bp.x - p.x) > _constPoseEpsilon || std::abs(bp.y - p.y) > _constPoseEpsilon ||
            std::abs(home->GetAngle() - angle) > _constPoseEpsilon) {
            home->SetTransform(ToB2(p), angle);
            MarkForKinematicContacts(home);
        }
    }
    // A new transform version alone rebuilds nothing: the frame must differ from the stored one by
    // more than 1e-5, and a collider already marked dirty needs no second request.
    if (!c->_isShapeDirty && !NearlyEqual(c->ShapeFrame(), c->_shapeFrame.value, 1e-5f))
        c->Rebuild();
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : _bodies) SyncBodyIn(rb);
    for (std::size_t i = 0; i < _looseColliders.size(); ++i) SyncLooseCollider(_looseColliders[i]);
    // Runs last because both passes above may ask for rebuilds.
    BuildDirtyShapes();
}

void PhysicsWorld::BeginKinematicMoves(float dt) {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (rb->_hasMoveTarget || rb->_hasRotationTarget) {
            rb->_velocityBeforeMove = ToVec(body->GetLinearVelocity());
            rb->_angularVelocityBeforeMove = body->GetAngularVelocity();
            bool isDynamic = body->GetType() == b2_dynamicBody;
            float angleAfter = body->GetAngle() + body->GetAngularVelocity() * dt;
            if (rb->_hasRotationTarget) {
                float current = body->GetAngle() * kRadToDeg;
                float target = current + DeltaAngle(current, rb->_rotationTarget);
                // Stored back so that EndKinematicMoves sets exactly the angle the velocity was
                // aimed at, counted on from the body's own unwrapped angle.
                rb->_rotationTarget = target;
                float w = (target - current) * kDegToRad / dt;
                angleAfter = target * kDegToRad;
                // Box2D divides the spin by 1 + dt * damping before moving; with damping 5 and dt
                // 0.02 that factor is 1.1.
                if (isDynamic) w *= 1 + dt * body->GetAngularDamping();
                body->SetAngularVelocity(w);
            }
            if (rb->_hasMoveTarget && !isDynamic) {
                b2Vec2 d = ToB2(rb->_moveTarget) - body->GetPosition();
                body->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
            } else if (rb->_hasMoveTarget) {
                // Box2D moves the centre of mass: aim it where it is once the body's origin is on
                // the target at the angle it will have. Gravity is added and damping applied
                // before the move, so undo both: a free body lands on the target, while the
                // solver still stops it at whatever it meets.
                b2Vec2 centre = ToB2(rb->_moveTarget) + b2Mul(b2Rot(angleAfter), body->GetLocalCenter());
                b2Vec2 d = centre - body->GetWorldCenter();
                b2Vec2 v(d.x / dt, d.y / dt);
                // Box2D adds gravity first and damps afterwards, so the inverse scales first and
                // subtracts gravity second. With gravity -9.81, scale 1 and dt 0.02 the second
                // line adds 0.1962 m/s upwards.
                v *= 1 + dt * body->GetLinearDamping();
                v -= dt * body->GetGravityScale() * _world->GetGravity();
                body->SetLinearVelocity(v);
            }
            // Setting a zero velocity does not wake a body, and a sleeping one is not simulated.
            body->SetAwake(true);
        }
        if (body->GetType() == b2_kinematicBody &&
            (body->GetLinearVelocity().LengthSquared() > 0 || body->GetAngularVelocity() != 0))
            MarkForKinematicContacts(body);
    }
}

void PhysicsWorld::EndKinematicMoves() {
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_hasMoveTarget && !rb->_hasRotationTarget) continue;
        b2Body* body = rb->_body;
        // Only kinematic bodies are put exactly on their targets: a dynamic one keeps what the
        // solver made of its move (a wall stops it).
        if (body->GetType() == b2_kinematicBody) {
            b2Vec2 p = rb->_hasMoveTarget ? ToB2(rb->_moveTarget) : body->GetPosition();
            float angle =
                rb->_hasRotationTarget ? rb->_rotationTarget * kDegToRad : body->GetAngle();
            // Removes the rounding of dividing and multiplying by dt, and covers long moves, since
            // Box2D caps how far a body travels in one step.
            body->SetTransform(p, angle);
        }
        // Without this the 25 m/s of a half-metre move would carry on into the next step. Only the
        // part that had a target is restored.
        if (rb->_hasMoveTarget) body->SetLinearVelocity(ToB2(rb->_velocityBeforeMove));
        if (rb->_hasRotationTarget) body->SetAngularVelocity(rb->_angularVelocityBeforeMove);
        rb->_hasMoveTarget = false;
        rb->_hasRotationTarget = false;
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (body->GetType() == b2_staticBody) continue;
        Vec2 p = ToVec(body->GetPosition());
        float angle = body->GetAngle();
        // The exact comparison is intended: a sleeping body returns the same floats, and skipping
        // it keeps its transform version unchanged.
        if (rb->_hasWrittenPose && p.x == rb->_writtenPosition.value.x &&
            p.y == rb->_writtenPosition.value.y && angle == rb->_writtenAngle)
            continue;
        rb->_hasWrittenPose = true;
        rb->_writtenPosition = p;
        rb->_writtenAngle = angle;
        Transform* t = rb->transform();
        t->SetPosition(Vec3(p.x, p.y, t->position().z));
        t->SetRotation(angle * kRadToDeg);
        rb->_syncedVersion = t->version();
    }
}

// Later stages divide by dt, so zero and negative steps are refused, as is a call from inside a
// running step.
void PhysicsWorld::Step(float dt) {
    if (_isStepping || dt <= 0) return;
    _isStepping = true;
    SyncTransforms();
    // Masses must be current before forces act and before BeginKinematicMoves reads centres of
    // mass.
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->FlushMass();
    for (std::size_t i = 0; i < _joints.size(); ++i) _joints[i]->Refresh();
    for (std::size_t i = 0; i < _effectors.size(); ++i) _effectors[i]->ApplyForces();
    BeginKinematicMoves(dt);
    for (Rigidbody2D* rb : _bodies) {
        // Taken after SyncTransforms, so a teleport by code is not drawn as a glide from the old
        // place.
        rb->_stepStartPosition = ToVec(rb->_body.value->GetPosition());
        rb->_stepStartAngle = rb->_body.value->GetAngle();
    }
    _world->Step(dt, _constVelocityIterations, _constPositionIterations);
    // Comes before the kinematic contact test, which should see the final poses.
    EndKinematicMoves();
    _contacts->UpdateKinematicContacts(*_world);
    WriteBackPoses();
    _stepCount++;
    // Cleared before delivery, so receivers run outside the step, with the new poses already in
    // the transforms.
    _isStepping = false;
    _contacts->Deliver(*_world);
}

}  // namespace hl
