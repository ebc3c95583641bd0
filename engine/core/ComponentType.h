#pragma once
// Per-type information shared by every component of one C++ type: how to copy it for Instantiate
// and how to remap its references into the copied hierarchy. The content registry adds the name
// and the reflected fields.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace hl {

class Component;
class Collider2D;
struct Collision2D;
class GameObject;
class Transform;

// Maps objects and components of an original hierarchy to their copies. The copy adds every
// pair first (Add), then seals the map once (Seal) before references are remapped: one sorted
// array, so a hierarchy of a few hundred parts costs no hash table and no rehashing.
class CloneMap {
public:
    void Reserve(std::size_t pairs) { _pairs.reserve(pairs); }
    void Add(const void* original, void* copy) { _pairs.emplace_back(original, copy); }
    void Seal() {
        std::sort(_pairs.begin(), _pairs.end(),
                  [](const Pair& a, const Pair& b) { return std::less<>()(a.first, b.first); });
    }
    // The copy of original; null when original is not part of the copied hierarchy.
    void* Find(const void* original) const {
        auto it = std::lower_bound(
            _pairs.begin(), _pairs.end(), original,
            [](const Pair& p, const void* key) { return std::less<>()(p.first, key); });
        return it != _pairs.end() && it->first == original ? it->second : nullptr;
    }
    template <typename T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.GetUnchecked();
        if (!target) return;
        if (void* copy = Find(static_cast<const void*>(target))) ref.Reset(static_cast<T*>(copy));
    }
    template <typename T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) Remap(r);
    }

private:
    using Pair = std::pair<const void*, void*>;
    std::vector<Pair> _pairs;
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
