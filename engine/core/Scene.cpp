/*
 * Keeps a scene's root list in insertion order without duplicates; removing an absent object
 * changes nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace hl {

void Scene::AddRoot(GameObject* o) {
    if (std::find(_roots.begin(), _roots.end(), o) == _roots.end()) _roots.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
}

}  // namespace hl
