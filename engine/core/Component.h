#pragma once
// Components: the behaviour attached to GameObjects, called by the engine at fixed moments.
//
// Lifecycle (see docs/ARCHITECTURE.md): Awake and OnEnable run when the component's object first
// becomes active (for Instantiate: before Instantiate returns); Start runs once before the
// component's first FixedUpdate/Update; OnDisable/OnEnable follow activation; OnDestroy runs at
// the deferred destruction at the end of the frame.
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace hl {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() : _life(std::make_shared<LifeToken>()) {}
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const LifePtr& Life() const { return _life; }
    bool IsDestroyed() const { return !_life->alive; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // The registered content type name ("" for unregistered components).
    const std::string& TypeName() const;

    // Routines run on this component until stopped, or until its object is deactivated or
    // destroyed. The routine body runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact hooks, called after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Called after a clone has been made by Instantiate, before Awake; lets a component remap
    // references it keeps outside the reflected fields.
    virtual void OnCloned() {}
    // Remaps references into the original hierarchy to the copy; the default handles the
    // reflected fields of registered types.
    virtual void RemapReferences(const CloneMap& map);

    const ComponentTypeInfo* typeInfo() const { return _type; }
    void SetTypeInfo(const ComponentTypeInfo* type) { _type = type; }

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    const ComponentTypeInfo* _type = nullptr;
    LifePtr _life;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered, OnDisable pending
    bool _pendingDestroy = false;
};

// Base of game scripts. Kept separate so engine components and scripts read differently.
class Behaviour : public Component {};

}  // namespace hl
