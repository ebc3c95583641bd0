#pragma once
// Owner of every live object and the dispatcher of lifecycle calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace hl {

class GameObject;
class Component;
class Scene;

class World {
public:
    static World& Get();

    GameObject* NewObject(const std::string& name, Scene* scene, bool isTemplate);

    // While suspended, new components wait for Awake/OnEnable until the outermost Resume.
    // Instantiate and scene building use it so a whole hierarchy is wired before it wakes.
    void SuspendAwake() { _awakeSuspended++; }
    void ResumeAwake();
    void OnComponentAttached(Component* c);

    void Activate(GameObject* object);    // subtree became active in hierarchy
    void Deactivate(GameObject* object);  // subtree became inactive
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // After a parent change: the object's tree is marked for destruction exactly when it now
    // belongs to a tree queued for destruction. True when that took the marks off (the tree was
    // taken out of a doomed one): what they held back from waking may wake now.
    bool OnParentChanged(GameObject* object);
    void FlushDestroyed();
    // Destroys at once (scene unload, tests); calls OnDisable and OnDestroy. Called from a
    // callback of a destruction or activation walk it waits for the end of the frame instead.
    void DestroyImmediate(GameObject* object);

    void RunPendingStarts();
    void CallFixedUpdate();
    void CallUpdate();
    void CallLateUpdate();

    const std::vector<Component*>& components() const { return _components; }
    std::size_t ObjectCount() const { return _objects.size(); }
    GameObject* FindByName(const std::string& name) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;

    // Destroys everything, templates included (tests and shutdown).
    void Clear();

private:
    void AwakeAndEnable(Component* c);
    void DestroyTree(GameObject* object);
    bool IsQueued(const GameObject* object) const;
    bool IsQueued(const Component* component) const;
    void MarkPendingDestroy(GameObject* root, bool isPending);
    // Frees the objects of a destroyed tree (their lives already ended), in the given order.
    void Erase(const std::vector<GameObject*>& objects);
    // Takes components out of every list the world walks.
    template <typename Pred>
    void Forget(Pred isGone);
    void RunBeforeFree();
    class WalkLock;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    // The components of _components, in the same order, whose type has a FixedUpdate, Update or
    // LateUpdate of its own (ComponentTypeInfo): the frame loops walk only these.
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _pendingAwake;
    std::vector<Component*> _pendingStart;
    // Refs, not pointers: an object freed before the flush reaches it reads as gone, never as a
    // new object made at its address.
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    int _awakeSuspended = 0;
    bool _componentsDirty = false;
    bool _isClearing = false;
    int _walkDepth = 0;  // destruction or (de)activation walks in progress
};

}  // namespace hl
