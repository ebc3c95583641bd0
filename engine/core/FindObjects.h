#pragma once
// Looks up live components across all scenes, for objects that live in different content files
// and cannot reference each other directly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hl {

// The first live component of type T on an object active in the hierarchy (or any, with
// includeInactive), in creation order.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::Get().components())
        if (auto* t = dynamic_cast<T*>(c); t && !t->IsDestroyed() &&
                                           (includeInactive || t->gameObject()->activeInHierarchy()))
            return t;
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Get().components())
        if (auto* t = dynamic_cast<T*>(c); t && !t->IsDestroyed() &&
                                           (includeInactive || t->gameObject()->activeInHierarchy()))
            out.push_back(t);
    return out;
}

}  // namespace hl
