#pragma once
// Scenes are content too: a scene file (content/scenes/*.json) holds the scene's objects as the
// children of one root. Building a scene copies the file and makes each child a root object of
// the scene, so objects keep the references the file gives them.
#include <string>

namespace hl {

// False (with the error logged) when the file cannot be loaded.
bool SpawnSceneContent(const std::string& address);
// The same for a file that a build may not have yet; missing is not an error.
bool SpawnOptionalSceneContent(const std::string& address);

}  // namespace hl
