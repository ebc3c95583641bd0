/*
 * Creates, alters and copies the objects of a scene tree, and tells World when a change decides
 * whether components run. An object is active in the hierarchy when it is alive, is no template,
 * has its own flag on and has an active parent or none. That answer is cached against one version
 * number shared by all objects, so code that changes an input must raise the version before asking
 * again. The two parent hooks split a move: one reads the old parent, the other the new. Copying
 * builds the full tree first and redirects references between components afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace hl {

GameObject::GameObject(const std::string& name, Scene* scene, bool isTemplate)
    : _name(name),
      _isTemplate(isTemplate),
      _scene(scene),
      _life(std::make_shared<LifeToken>()),
      _transform(this) {}

GameObject::~GameObject() {
    // Refs share this token and outlive the object, so clearing the flag is what makes them read
    // as empty.
    _life->alive = false;
    HierarchyChanged();
}

GameObject* GameObject::Create(const std::string& name) {
    return World::Get().NewObject(name, SceneManager::TargetScene(), false);
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
    return World::Get().NewObject(name, nullptr, true);
}

void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

// Climbs only as far as needed: the parent answers from its own cache when that is current, so
// siblings share the work.
bool GameObject::RecomputeActive() const {
    bool active = false;
    if (!_isTemplate && _activeSelf && _life->alive) {
        const Transform* p = _transform.parent();
        active = !p || p->gameObject()->activeInHierarchy();
    }
    _activeInHierarchy = active;
    _activeCheckedAt = s_hierarchyVersion;
    return active;
}

void GameObject::SetActive(bool value) {
    if (value == _activeSelf) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, and
    // World is not told.
    bool was = activeInHierarchy();
    _activeSelf = value;
    // Without this the next call would return the value just cached for the old flag.
    HierarchyChanged();
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        World::Get().Activate(this);
    else
        World::Get().Deactivate(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    if (_isDying) {
        // It goes with the object and never runs.
        Log::Error("AddComponent on \"" + _name + "\" while it is being destroyed: refused");
        // The component is still stored and announced to World, so its memory is owned, but
        // IsDestroyed on the object's side of a lookup hides it.
        raw->_pendingDestroy = true;
    }
    _components.push_back(std::move(component));
    _componentsVersion++;
    // Without type info nothing says which hooks exist, so the component is counted as a listener.
    if (!raw->typeInfo() || raw->typeInfo()->hearsContacts) _contactListeners.push_back(raw);
    World::Get().OnComponentAttached(raw);
    return raw;
}

bool GameObject::MayChangeParent(const Transform* newParent) const {
    const char* why = nullptr;
    // (De)activation walks allow it: they skip objects whose state no longer matches.
    if (_isDying)
        why = "it is being destroyed";
    else if (newParent && newParent->gameObject()->_isDying)
        why = "the new parent is being destroyed";
    if (!why) return true;
    Log::Error("SetParent of \"" + _name + "\" refused: " + why);
    return false;
}

void GameObject::OnParentChanging() {
    // Only parentless objects stand in the scene's root list, so this has to run while the old
    // parent is still set.
    if (!_transform.parent() && _scene && !_isTemplate) _scene->RemoveRoot(this);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (nowActive)
        World::Get().Activate(this);
    else
        World::Get().Deactivate(this);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* p = _transform.parent();
    if (!p) {
        if (_scene && !_isTemplate) _scene->AddRoot(this);
    } else {
        GameObject* po = p->gameObject();
        // The subtree is walked only when the new parent differs in scene or template state.
        if (po->_isTemplate != _isTemplate || po->_scene != _scene)
            SetSceneRecursive(this, po->_scene, po->_isTemplate);
    }
    // Taken out of a tree queued for destruction: what the marks held back (Awake, OnEnable)
    // wakes now, as on an activation.
    const bool isRevived = World::Get().OnParentChanged(this);
    // Asked after the scene update, because a template flag taken over from the new parent makes
    // the object inactive.
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy || (now && isRevived)) PropagateActivation(now);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->_isTemplate) return;
    GameObject* root = object->transform()->root()->gameObject();
    Scene* target = SceneManager::DontDestroyOnLoadScene();
    // Stops a second call from adding the same root twice.
    if (root->_scene == target) return;
    // Has to precede SetSceneRecursive, which overwrites the pointer to the old scene.
    if (root->_scene) root->_scene->RemoveRoot(root);
    SetSceneRecursive(root, target, false);
    target->AddRoot(root);
}

void GameObject::EraseComponent(const Component* component) {
    auto same = [component](const Component* c) { return c == component; };
    // The raw pointers go first, since erasing from _components frees the component they point to.
    _contactListeners.erase(
        std::remove_if(_contactListeners.begin(), _contactListeners.end(), same),
        _contactListeners.end());
    _components.erase(std::remove_if(_components.begin(), _components.end(),
                                     [&](const std::unique_ptr<Component>& p) { return same(p.get()); }),
                      _components.end());
    _componentsVersion++;
}

void GameObject::SetSceneRecursive(GameObject* g, Scene* sc, bool t) {
    // Only the template flag enters the active state, so a mere change of scene leaves the caches
    // valid.
    if (g->_isTemplate != t) HierarchyChanged();
    g->_scene = sc;
    g->_isTemplate = t;
    for (Transform* c : g->_transform.children()) SetSceneRecursive(c->gameObject(), sc, t);
}

void Destroy(GameObject* object) {
    if (object) World::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(component);
}

namespace {
// The parts of a tree a copy maps: each object, its transform and its components.
std::size_t PartsOf(const GameObject* o) {
    // The 2 stands for the object and its transform: an object with 3 components and one bare
    // child gives 5 + 2 = 7. Parts that the copy later skips are counted too, so this is an upper
    // bound.
    std::size_t parts = 2 + o->components().size();
    for (Transform* child : o->transform()->children()) parts += PartsOf(child->gameObject());
    return parts;
}

// Returns a parentless copy whose components may still refer to the original tree; the caller
// remaps them once the map is complete.
GameObject* CloneTree(const GameObject* src, CloneMap& map, std::vector<Component*>& cloned,
                      bool asTemplate) {
    GameObject* copy = World::Get().NewObject(
        src->name(), asTemplate ? nullptr : SceneManager::TargetScene(), asTemplate);
    copy->SetTag(src->tag());
    copy->SetLayer(src->layer());
    if (!src->activeSelf()) copy->SetActive(false);
    const Transform* st = src->transform();
    copy->transform()->SetLocalPosition(st->localPosition());
    copy->transform()->SetLocalRotation(st->localRotation());
    copy->transform()->SetLocalScale(st->localScale());
    map.Add(src, copy);
    map.Add(st, copy->transform());
    for (auto& c : src->components()) {
        // Components without a clone function are left out of the copy.
        if (c->IsDestroyed() || !c->typeInfo() || !c->typeInfo()->clone) continue;
        std::unique_ptr<Component> cc = c->typeInfo()->clone(*c);
        if (!cc) continue;
        // Set before attaching, because AttachComponent reads it to pick contact listeners.
        cc->SetTypeInfo(c->typeInfo());
        map.Add(c.get(), cc.get());
        cloned.push_back(copy->AttachComponent(std::move(cc)));
    }
    for (Transform* child : st->children()) {
        if (child->gameObject()->IsDestroyed()) continue;
        GameObject* cc = CloneTree(child->gameObject(), map, cloned, asTemplate);
        // The child's own subtree is finished by now; false keeps the local placement copied
        // above.
        cc->transform()->SetParent(copy->transform(), false);
    }
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    World& world = World::Get();
    // Held until references are remapped and OnCloned has run, so that no copy wakes with fields
    // still pointing into the original.
    world.SuspendAwake();
    CloneMap map;
    std::vector<Component*> cloned;
    const std::size_t parts = PartsOf(original);
    map.Reserve(parts);
    cloned.reserve(parts);
    GameObject* copy = CloneTree(original, map, cloned, false);
    map.Seal();
    copy->SetName(original->name() + "(Clone)");
    const Transform* ot = original->transform();
    if (parent && !worldPositionStays) {
        copy->transform()->SetParent(parent, false);
    } else {
        // The copy has no parent yet, so world values can be written as local ones; SetParent with
        // true then converts them. With the original at x 5 and an unrotated, unscaled parent at x
        // 2, local x becomes 3.
        copy->transform()->SetLocalPosition(ot->position());
        copy->transform()->SetLocalRotation(ot->rotation());
        copy->transform()->SetLocalScale(ot->lossyScale());
        if (parent) copy->transform()->SetParent(parent, true);
    }
    for (Component* c : cloned) c->RemapReferences(map);
    // A separate loop, so each hook finds the other copies already remapped.
    for (Component* c : cloned) c->OnCloned();
    world.ResumeAwake();
    return copy;
}

// Unlike Instantiate, this skips OnCloned and leaves the root with the original's local placement.
GameObject* CloneTemplate(const GameObject* original) {
    if (!original) return nullptr;
    CloneMap map;
    std::vector<Component*> cloned;
    const std::size_t parts = PartsOf(original);
    map.Reserve(parts);
    cloned.reserve(parts);
    GameObject* copy = CloneTree(original, map, cloned, true);
    map.Seal();
    for (Component* c : cloned) c->RemapReferences(map);
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                        Transform* parent) {
    // Passing true carries over the original's world scale; position and rotation are then
    // replaced.
    GameObject* copy = Instantiate(original, parent, true);
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

}  // namespace hl
