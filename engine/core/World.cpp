#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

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
template <typename F>
void ForActiveSubtree(GameObject* o, F&& f) {
    f(o);
    // Copy: callbacks may reparent children.
    std::vector<Transform*> kids = o->transform()->children();
    for (Transform* k : kids)
        if (k->gameObject()->activeSelf()) ForActiveSubtree(k->gameObject(), f);
}
}  // namespace

void World::Activate(GameObject* object) {
    ForActiveSubtree(object, [this](GameObject* o) {
        if (!o->activeInHierarchy()) return;
        std::vector<Component*> comps;
        for (auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (_awakeSuspended > 0)
                _pendingAwake.push_back(c);
            else
                AwakeAndEnable(c);
        }
    });
}

void World::Deactivate(GameObject* object) {
    ForActiveSubtree(object, [this](GameObject* o) {
        std::vector<Component*> comps;
        for (auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            RoutineScheduler::Get().StopAll(c);
            DisableComponent(c);
        }
    });
}

void World::QueueDestroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_pendingDestroy = true;
        for (auto& c : o->components()) c->_pendingDestroy = true;
        for (Transform* k : o->transform()->children()) stack.push_back(k->gameObject());
    }
    _destroyQueue.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (!component || component->IsDestroyed() || component->_pendingDestroy) return;
    component->_pendingDestroy = true;
    _componentDestroyQueue.push_back(component);
}

void World::DestroyTree(GameObject* object) {
    // Collect the subtree, then notify, then free.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (Transform* k : o->transform()->children()) stack.push_back(k->gameObject());
    }
    for (GameObject* o : all) {
        o->_pendingDestroy = true;
        for (auto& c : o->components()) {
            c->_pendingDestroy = true;
            RoutineScheduler::Get().StopAll(c.get());
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : all)
        for (auto& c : o->components())
            if (c->_awoken) c->OnDestroy();
    RunBeforeFree();
    object->transform()->DetachFromParent();
    if (object->_scene) object->_scene->RemoveRoot(object);
    for (GameObject* o : all) {
        o->_life->alive = false;
        for (auto& c : o->components()) c->_life->alive = false;
    }
    for (GameObject* o : all) Erase(o);
}

void World::Erase(GameObject* object) {
    std::unordered_set<Component*> dead;
    for (auto& c : object->components()) dead.insert(c.get());
    auto gone = [&](Component* c) { return dead.count(c) > 0; };
    _components.erase(std::remove_if(_components.begin(), _components.end(), gone),
                      _components.end());
    _pendingAwake.erase(std::remove_if(_pendingAwake.begin(), _pendingAwake.end(), gone),
                        _pendingAwake.end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), gone),
                        _pendingStart.end());
    _componentDestroyQueue.erase(std::remove_if(_componentDestroyQueue.begin(),
                                                _componentDestroyQueue.end(), gone),
                                 _componentDestroyQueue.end());
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    if (it != _objects.end()) _objects.erase(it);
}

void World::FlushDestroyed() {
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto comps = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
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
            auto gone = [c](Component* x) { return x == c; };
            _components.erase(std::remove_if(_components.begin(), _components.end(), gone),
                              _components.end());
            _pendingAwake.erase(
                std::remove_if(_pendingAwake.begin(), _pendingAwake.end(), gone),
                _pendingAwake.end());
            _pendingStart.erase(
                std::remove_if(_pendingStart.begin(), _pendingStart.end(), gone),
                _pendingStart.end());
            auto& list = o->_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const std::unique_ptr<Component>& p) {
                                          return p.get() == c;
                                      }),
                       list.end());
        }
        auto objs = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (GameObject* o : objs) {
            // Skip objects already freed as part of an earlier subtree.
            bool alive = std::any_of(_objects.begin(), _objects.end(),
                                     [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
            if (alive) DestroyTree(o);
        }
    }
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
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
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_started && c->_enabledCalled && !c->_pendingDestroy) c->FixedUpdate();
    }
}

void World::CallUpdate() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_started && c->_enabledCalled && !c->_pendingDestroy) c->Update();
    }
}

void World::CallLateUpdate() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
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
    _pendingAwake.clear();
    _pendingStart.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _awakeSuspended = 0;
    _isClearing = false;
}

}  // namespace hl
