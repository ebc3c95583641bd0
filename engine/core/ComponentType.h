#pragma once
// Per-type information shared by every component of one C++ type: how to copy it for Instantiate
// and how to remap its references into the copied hierarchy. The content registry adds the name
// and the reflected fields.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace hl {

class Component;
class Collider2D;
struct Collision2D;
class GameObject;
class Transform;

// Maps objects and components of an original hierarchy to their copies.
class CloneMap {
public:
    std::unordered_map<const void*, void*> map;
    template <typename T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.GetUnchecked();
        if (!target) return;
        auto it = map.find(static_cast<const void*>(target));
        if (it != map.end()) ref.Reset(static_cast<T*>(it->second));
    }
    template <typename T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) Remap(r);
    }
};

struct ComponentTypeInfo {
    std::string name;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    std::vector<std::function<void(Component&, const CloneMap&)>> remappers;
    // False when the type keeps every collision and trigger hook of Component (all empty), so
    // contact delivery can pass it by.
    bool hearsContacts = true;
    // False when the type keeps Component's empty FixedUpdate, Update or LateUpdate, so the
    // world's frame loops pass it by.
    bool runsFixedUpdate = true;
    bool runsUpdate = true;
    bool runsLateUpdate = true;
};

// True when T (or a class between it and Component) overrides the hook: its member pointer then
// names that class, not Component. A hook made private in T cannot be named here and counts as
// overridden.
#define HL_OVERRIDES_HOOK(T, hook, Arg)                                                      \
    ([] {                                                                                    \
        if constexpr (requires { &T::hook; })                                                \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)(Arg)>;            \
        else                                                                                 \
            return true;                                                                     \
    }())

template <typename T>
constexpr bool HearsContacts() {
    return HL_OVERRIDES_HOOK(T, OnCollisionEnter2D, const Collision2D&) ||
           HL_OVERRIDES_HOOK(T, OnCollisionStay2D, const Collision2D&) ||
           HL_OVERRIDES_HOOK(T, OnCollisionExit2D, const Collision2D&) ||
           HL_OVERRIDES_HOOK(T, OnTriggerEnter2D, Collider2D*) ||
           HL_OVERRIDES_HOOK(T, OnTriggerStay2D, Collider2D*) ||
           HL_OVERRIDES_HOOK(T, OnTriggerExit2D, Collider2D*);
}

template <typename T>
constexpr bool RunsFixedUpdate() {
    return HL_OVERRIDES_HOOK(T, FixedUpdate, );
}
template <typename T>
constexpr bool RunsUpdate() {
    return HL_OVERRIDES_HOOK(T, Update, );
}
template <typename T>
constexpr bool RunsLateUpdate() {
    return HL_OVERRIDES_HOOK(T, LateUpdate, );
}
#undef HL_OVERRIDES_HOOK

template <typename T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}

template <typename T>
ComponentTypeInfo& TypeInfoOf() {
    static ComponentTypeInfo info{"",
                                  &CloneComponent<T>,
                                  {},
                                  HearsContacts<T>(),
                                  RunsFixedUpdate<T>(),
                                  RunsUpdate<T>(),
                                  RunsLateUpdate<T>()};
    return info;
}

}  // namespace hl
