/*
 * Copies a loaded template into the scene and drops the copy's root, so its children become the
 * scene's own roots.
 */
#include "game/scenes/SceneContent.h"

#include <filesystem>
#include <vector>

#include "engine/assets/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace hl {

bool SpawnSceneContent(const std::string& address) {
    std::string error;
    GameObject* scene = ContentLoader::LoadTemplate(address, &error);
    if (!scene) {
        Log::Error("scene: " + error);
        return false;
    }
    GameObject* copy = Instantiate(scene);
    // A copy of the list, because SetParent changes the root's children during the loop.
    std::vector<Transform*> children = copy->transform()->children();
    for (Transform* child : children) child->SetParent(nullptr, true);
    // By now the root is empty, so destroying it takes no scene object along.
    Destroy(copy);
    return true;
}

bool SpawnOptionalSceneContent(const std::string& address) {
    if (!std::filesystem::exists(ContentLoader::ResolvePath(address))) return false;
    return SpawnSceneContent(address);
}

}  // namespace hl
