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
};

template <typename T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}

template <typename T>
ComponentTypeInfo& TypeInfoOf() {
    static ComponentTypeInfo info{"", &CloneComponent<T>, {}};
    return info;
}

}  // namespace hl
