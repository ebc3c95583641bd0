#pragma once
// The one Box2D world of the game, stepped once per fixed step (0.02 s of game time).
//
// Each step: transforms moved by code are pushed into bodies, pending mass changes, joints and
// buoyancy forces are applied, Box2D steps (8 velocity / 3 position iterations), kinematic moves
// land exactly on their targets, kinematic-vs-kinematic/static contacts are tested, body poses
// are written back to their transforms, and the contacts of the step are delivered to the
// components. It registers itself with FrameHooks (PhysicsStep) the first time it is used.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2World;
class b2Body;
class b2Joint;

namespace hl {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;
class BuoyancyEffector2D;
class ContactTracker;

class PhysicsWorld {
public:
    static constexpr int _constVelocityIterations = 8;
    static constexpr int _constPositionIterations = 3;

    static PhysicsWorld& Get();
    ~PhysicsWorld();

    // Drops every body and starts a fresh world (tests; call after ResetEngineState). Components
    // that still hold handles of the old world see them as gone.
    static void Reset();

    // One simulation step of dt seconds with everything around it (the frame hook calls it).
    void Step(float dt);
    // Pushes transforms moved by code into the bodies (steps and queries call it).
    void SyncTransforms();

    b2World* native() const { return _world.get(); }
    std::uint64_t generation() const { return _generation; }
    bool IsStepping() const { return _isStepping; }
    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    long stepCount() const { return _stepCount; }
    ContactTracker& contacts() { return *_contacts; }

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Registration (called by the components).
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddLooseCollider(Collider2D* collider);
    void RemoveLooseCollider(Collider2D* collider);
    void AddJoint(HingeJoint2D* joint);
    void RemoveJoint(HingeJoint2D* joint);
    void AddEffector(BuoyancyEffector2D* effector);
    void RemoveEffector(BuoyancyEffector2D* effector);
    // A body asked for (or gave up) continuous collision detection.
    void ChangeContinuousBodies(int delta);
    // A kinematic or static body was created, moved or changed shape: test it for new contacts.
    void MarkForKinematicContacts(b2Body* body);

    // A collider's shapes must be (re)built before the next step or query.
    void AddDirtyCollider(Collider2D* collider);
    // Box2D removed a joint together with one of its bodies.
    void ForgetJoint(b2Joint* joint);

    // A static body at the origin (joints pinned to the world).
    b2Body* groundBody();

    // Render interpolation (frame hooks around drawing): moving bodies are drawn between their
    // poses before and after the last step, by the part of a step that game time is past it, so
    // motion is smooth at any frame rate; afterwards their transforms get the simulated pose back.
    // Physics itself only ever sees the fixed steps.
    void InterpolateForRender();
    void RestoreAfterRender();
    static float StepFraction();

private:
    PhysicsWorld();
    void CreateWorld();
    void DestroyWorld();
    void SyncBodyIn(Rigidbody2D* body);
    void SyncLooseCollider(Collider2D* collider);
    void BeginKinematicMoves(float dt);
    void EndKinematicMoves();
    void WriteBackPoses();
    void BuildDirtyShapes();

    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker> _contacts;
    b2Body* _ground = nullptr;
    std::uint64_t _generation = 1;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _looseColliders;  // static, or on another object than their body
    std::vector<Ref<Collider2D>> _dirtyColliders;
    std::vector<HingeJoint2D*> _joints;
    std::vector<BuoyancyEffector2D*> _effectors;
    struct DrawnPose {
        Ref<Rigidbody2D> body;
        Vec3 localPosition;  // the simulated placement, given back after drawing
        float localRotation = 0;
    };
    std::vector<DrawnPose> _drawnPoses;
    int _continuousBodies = 0;
    bool _isStepping = false;
    long _stepCount = 0;
};

}  // namespace hl
