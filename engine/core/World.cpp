#include "engine/core/World.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace hl {

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::NewObject(const std::string& name, Scene* scene, bool isTemplate) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name, isTemplate ? nullptr : scene,
                                                          isTemplate));
    GameObject* raw = obj.get();
    _objects.push_back(std::move(obj));
    if (raw->_scene) raw->_scene->AddRoot(raw);
    return raw;
}

void World::OnComponentAttached(Component* c) {
    GameObject* o = c->gameObject();
    if (o->IsTemplate()) return;
    _components.push_back(c);
    const ComponentTypeInfo* type = c->typeInfo();
    if (!type || type->runsFixedUpdate) _fixedUpdaters.push_back(c);
    if (!type || type->runsUpdate) _updaters.push_back(c);
    if (!type || type->runsLateUpdate) _lateUpdaters.push_back(c);
    if (!o->activeInHierarchy()) return;
    if (_awakeSuspended > 0)
        _pendingAwake.push_back(c);
    else
        AwakeAndEnable(c);
}

void World::ResumeAwake() {
    if (_awakeSuspended > 0) _awakeSuspended--;
    if (_awakeSuspended > 0) return;
    // Components attached while waking may queue more; walk by index.
    for (std::size_t i = 0; i < _pendingAwake.size(); ++i) {
        Component* c = _pendingAwake[i];
        if (c->IsDestroyed() || c->_pendingDestroy) continue;
        if (c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
    }
    _pendingAwake.clear();
}

void World::AwakeAndEnable(Component* c) {
    if (c->IsDestroyed() || c->_pendingDestroy) return;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    if (c->_pendingDestroy || !c->gameObject()->activeInHierarchy()) return;
    if (c->_enabled && !c->_enabledCalled) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (c->_enabledCalled) return;
    c->_enabledCalled = true;
    c->OnEnable();
    if (!c->_started) _pendingStart.push_back(c);
}

void World::DisableComponent(Component* c) {
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    c->OnDisable();
}

namespace {
// The objects of a subtree, parents before children; only active ones below the root when asked.
std::vector<GameObject*> Subtree(GameObject* root, bool activeOnly) {
    std::vector<GameObject*> all{root};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Transform* k : all[i]->transform()->children())
            if (!activeOnly || k->gameObject()->activeSelf()) all.push_back(k->gameObject());
    return all;
}

std::vector<Component*> ComponentsOf(const GameObject* o) {
    std::vector<Component*> out;
    out.reserve(o->components().size());
    for (auto& c : o->components()) out.push_back(c.get());
    return out;
}
}  // namespace

// A walk over a tree listed up front. While one runs, immediate destruction waits for the end of
// the frame, so no listed object is freed under the walk. A destruction walk also refuses parent
// changes in and out of the dying tree (GameObject::MayChangeParent, through _isDying); a
// (de)activation walk allows them and skips the objects whose state no longer matches.
class World::WalkLock {
public:
    WalkLock(World& world, std::vector<GameObject*> objects)
        : _world(world), _objects(std::move(objects)) {
        _world._walkDepth++;
    }
    ~WalkLock() { Release(); }
    // Before the objects are freed.
    void Release() {
        if (_isReleased) return;
        _isReleased = true;
        _world._walkDepth--;
    }
    const std::vector<GameObject*>& objects() const { return _objects; }

private:
    World& _world;
    std::vector<GameObject*> _objects;
    bool _isReleased = false;
};

void World::Activate(GameObject* object) {
    WalkLock lock(*this, Subtree(object, true));
    for (GameObject* o : lock.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (Component* c : ComponentsOf(o)) {
            if (_awakeSuspended > 0)
                _pendingAwake.push_back(c);
            else
                AwakeAndEnable(c);
        }
    }
}

void World::Deactivate(GameObject* object) {
    WalkLock lock(*this, Subtree(object, true));
    for (GameObject* o : lock.objects()) {
        if (o->activeInHierarchy()) continue;  // woken again by a callback of the walk
        for (Component* c : ComponentsOf(o)) {
            RoutineScheduler::Get().StopAll(c);
            DisableComponent(c);
        }
    }
}

bool World::IsQueued(const GameObject* object) const {
    return std::find(_destroyQueue.begin(), _destroyQueue.end(), object) != _destroyQueue.end();
}

bool World::IsQueued(const Component* component) const {
    return std::find(_componentDestroyQueue.begin(), _componentDestroyQueue.end(), component) !=
           _componentDestroyQueue.end();
}

void World::QueueDestroy(GameObject* object) {
    // A child of a tree already queued is queued as well: it may leave that tree before the end
    // of the frame, and then it still goes.
    if (!object || !object->_life->alive || object->_isDying || IsQueued(object)) return;
    MarkPendingDestroy(object, true);
    _destroyQueue.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (!component || component->IsDestroyed() || IsQueued(component)) return;
    component->_pendingDestroy = true;
    _componentDestroyQueue.push_back(component);
}

void World::MarkPendingDestroy(GameObject* root, bool isPending) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Clearing the marks stops at a subtree queued for destruction of its own.
        if (!isPending && o != root && IsQueued(o)) continue;
        o->_pendingDestroy = isPending;
        for (auto& c : o->components())
            if (isPending || !IsQueued(c.get())) c->_pendingDestroy = isPending;
        for (Transform* k : o->transform()->children()) stack.push_back(k->gameObject());
    }
}

bool World::OnParentChanged(GameObject* object) {
    // Destroy takes effect at the end of the frame on the tree as it is then: an object that left
    // a tree queued for destruction lives on, and one that joined such a tree goes with it.
    if (object->_isTemplate || object->_isDying) return false;
    const Transform* parent = object->transform()->parent();
    const bool isPending = IsQueued(object) || (parent && parent->gameObject()->_pendingDestroy);
    if (isPending == object->_pendingDestroy) return false;
    MarkPendingDestroy(object, isPending);
    return !isPending;
}

void World::DestroyTree(GameObject* object) {
    // List the subtree, mark it, notify over snapshots, then free. Callbacks cannot move objects
    // in or out of it, and components they add to it never run.
    WalkLock lock(*this, Subtree(object, false));
    const std::vector<GameObject*>& all = lock.objects();
    // Every object's components as they are now, object by object, in one list.
    std::vector<Component*> components;
    std::size_t count = 0;
    for (GameObject* o : all) count += o->components().size();
    components.reserve(count);
    for (GameObject* o : all) {
        o->_pendingDestroy = true;
        o->_isDying = true;
        for (auto& c : o->components()) {
            c->_pendingDestroy = true;
            components.push_back(c.get());
        }
    }
    for (Component* c : components) {
        RoutineScheduler::Get().StopAll(c);
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
    for (Component* c : components)
        if (c->_awoken) c->OnDestroy();
    RunBeforeFree();
    object->transform()->DetachFromParent();
    if (object->_scene) object->_scene->RemoveRoot(object);
    lock.Release();
    for (GameObject* o : all) {
        o->_life->alive = false;
        for (auto& c : o->components()) c->_life->alive = false;
    }
    GameObject::HierarchyChanged();
    Erase(all);
}

namespace {
template <typename T, typename Pred>
void EraseIf(std::vector<T>& list, Pred pred) {
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}
}  // namespace

template <typename Pred>
void World::Forget(Pred isGone) {
    EraseIf(_components, isGone);
    EraseIf(_fixedUpdaters, isGone);
    EraseIf(_updaters, isGone);
    EraseIf(_lateUpdaters, isGone);
    EraseIf(_pendingAwake, isGone);
    EraseIf(_pendingStart, isGone);
}

void World::Erase(const std::vector<GameObject*>& objects) {
    // One pass over each list for the whole tree. The tree's objects and components are the
    // only ones in them whose lives have ended: a life ends just before it is erased here or in
    // FlushDestroyed.
    auto gone = [](const Component* c) { return c->IsDestroyed(); };
    Forget(gone);
    EraseIf(_componentDestroyQueue, gone);
    std::vector<GameObject*> owned;
    owned.reserve(objects.size());
    for (std::unique_ptr<GameObject>& p : _objects)
        if (!p->_life->alive) owned.push_back(p.release());
    EraseIf(_objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
    if (owned.size() != objects.size()) {
        Log::Error("world: a destroyed tree of " + std::to_string(objects.size()) +
                   " objects had " + std::to_string(owned.size()) + " in the world");
        for (GameObject* o : owned) delete o;
        return;
    }
    // Parents before children, as the tree was listed.
    for (GameObject* o : objects) delete o;
}

void World::FlushDestroyed() {
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto comps = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        // What their callbacks destroy at once waits for the objects' turn below, so no listed
        // component is freed under this loop.
        WalkLock lock(*this, {});
        for (Component* c : comps) {
            if (c->IsDestroyed()) continue;
            GameObject* o = c->gameObject();
            RoutineScheduler::Get().StopAll(c);
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            RunBeforeFree();
            c->_life->alive = false;
            Forget([c](const Component* x) { return x == c; });
            o->EraseComponent(c);
        }
        lock.Release();
        auto objs = std::move(_destroyQueue);
        _destroyQueue.clear();
        // Objects freed since they were queued (with an earlier subtree, or at once) read as gone.
        for (const Ref<GameObject>& queued : objs)
            if (GameObject* o = queued.Get()) DestroyTree(o);
    }
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->_isDying || !object->_life->alive) return;
    if (_walkDepth > 0) {
        // Freeing now could pull objects out from under the walk in progress.
        QueueDestroy(object);
        return;
    }
    DestroyTree(object);
}

void World::RunPendingStarts() {
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (c->_started || c->_pendingDestroy || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        c->Start();
    }
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(),
                                       [](Component* c) { return c->_started; }),
                        _pendingStart.end());
}

void World::CallFixedUpdate() {
    for (std::size_t i = 0; i < _fixedUpdaters.size(); ++i) {
        Component* c = _fixedUpdaters[i];
        if (c->_started && c->_enabledCalled && !c->_pendingDestroy) c->FixedUpdate();
    }
}

void World::CallUpdate() {
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        if (c->_started && c->_enabledCalled && !c->_pendingDestroy) c->Update();
    }
}

void World::CallLateUpdate() {
    for (std::size_t i = 0; i < _lateUpdaters.size(); ++i) {
        Component* c = _lateUpdaters[i];
        if (c->_started && c->_enabledCalled && !c->_pendingDestroy) c->LateUpdate();
    }
}

GameObject* World::FindByName(const std::string& name) const {
    for (auto& o : _objects)
        if (!o->IsTemplate() && !o->IsDestroyed() && o->activeInHierarchy() && o->name() == name)
            return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->IsTemplate() && !o->IsDestroyed() && o->activeInHierarchy() && o->tag() == tag)
            out.push_back(o.get());
    return out;
}

void World::RunBeforeFree() {
    // Modules deliver what still names the dying objects (contact exits to the survivors); at a
    // reset everything goes, so nobody is left to hear it.
    if (!_isClearing) FrameHooks::Run(FrameStage::BeforeFree);
}

void World::Clear() {
    FlushDestroyed();
    _isClearing = true;
    // Roots first, so every subtree goes through the normal destruction path.
    while (!_objects.empty()) {
        GameObject* root = _objects.front()->transform()->root()->gameObject();
        DestroyTree(root);
    }
    _components.clear();
    _fixedUpdaters.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _pendingAwake.clear();
    _pendingStart.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _awakeSuspended = 0;
    _isClearing = false;
}

}  // namespace hl
