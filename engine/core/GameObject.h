#pragma once
// Objects of a scene: a name, a tag, a layer, an active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hl {

class Component;
class Scene;

class GameObject {
public:
    // Creates an object in the active scene (or in the scene being built).
    static GameObject* Create(const std::string& name = "GameObject");
    // Creates a template object: it belongs to no scene and never runs; Instantiate copies it.
    static GameObject* CreateTemplate(const std::string& name = "GameObject");
    ~GameObject();

    const std::string& name() const { return _name; }
    void SetName(const std::string& n) { _name = n; }
    const std::string& tag() const { return _tag; }
    void SetTag(const std::string& t) { _tag = t; }
    bool CompareTag(const std::string& t) const { return _tag == t; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    // Cached (asked before every contact report): recomputed only after a hierarchy change.
    bool activeInHierarchy() const {
        return _activeCheckedAt == s_hierarchyVersion ? _activeInHierarchy : RecomputeActive();
    }
    void SetActive(bool value);

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }
    Scene* scene() const { return _scene; }
    bool IsTemplate() const { return _isTemplate; }
    const LifePtr& Life() const { return _life; }
    bool IsDestroyed() const { return !_life->alive || _pendingDestroy; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->SetTypeInfo(&TypeInfoOf<T>());
        return static_cast<T*>(AttachComponent(std::move(component)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !_isTemplate) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : _transform.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The components whose type overrides a collision or trigger hook, in component order (a
    // line holds hundreds of colliders and one or two of these).
    const std::vector<Component*>& contactListeners() const { return _contactListeners; }
    // Changes whenever a component is added to this object or taken from it, so a lookup such
    // as GetComponent may be kept until then.
    unsigned componentsVersion() const { return _componentsVersion; }

    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    GameObject(const std::string& name, Scene* scene, bool isTemplate);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !_isTemplate) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : _transform.children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    // Refuses (with a logged error) a parent change that would corrupt a tree being walked.
    bool MayChangeParent(const Transform* newParent) const;
    void OnParentChanging();
    void OnParentChanged(bool wasActiveInHierarchy);
    void PropagateActivation(bool nowActive);
    static void SetSceneRecursive(GameObject* g, Scene* scene, bool isTemplate);
    void EraseComponent(const Component* component);
    // activeInHierarchy is cached per object and recomputed after any change of an active flag,
    // a parent, a template flag or a lifetime anywhere (each bumps the hierarchy version).
    static void HierarchyChanged() { ++s_hierarchyVersion; }
    bool RecomputeActive() const;
    static inline std::uint64_t s_hierarchyVersion = 1;
    mutable std::uint64_t _activeCheckedAt = 0;
    mutable bool _activeInHierarchy = false;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _isTemplate = false;
    bool _pendingDestroy = false;
    bool _isDying = false;  // its tree is being destroyed: callbacks run, memory goes next
    Scene* _scene = nullptr;
    LifePtr _life;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Component*> _contactListeners;
    unsigned _componentsVersion = 0;
};

// Deferred destruction (at the end of the frame) and copying of objects.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Deep copy of a hierarchy. The copy's root is named after the original with "(Clone)"
// appended. With a parent and worldPositionStays false the copy takes the original's local
// placement under the parent; otherwise it keeps the original's world placement.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                        Transform* parent = nullptr);
// Copies a hierarchy into a new template (no lifecycle calls; same names). Used by content files
// that place a prefab inside another file.
GameObject* CloneTemplate(const GameObject* original);

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace hl
