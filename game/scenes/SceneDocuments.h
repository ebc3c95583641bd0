#pragma once
// The content files each scene is built from, in building order, and the load work an
// asynchronous load of the scene does with them before its switch: each file read and parsed in
// a frame of its own (the cached template the builder then copies), then the art the scene will
// draw rasterised on the worker threads while the old scene keeps drawing.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace hl {

struct SceneDocument {
    std::string address;
    bool isOptional = false;  // a build may not have the file yet; missing is not an error
};

const std::vector<SceneDocument>& BootSceneDocuments();
const std::vector<SceneDocument>& MenuSceneDocuments();
const std::vector<SceneDocument>& GameSceneDocuments();

// Copies the documents into the scene being built, in order.
void SpawnSceneDocuments(const std::vector<SceneDocument>& documents);
// One slice per document, then one that waits for the scene's art (none without a renderer).
std::vector<SceneManager::LoadStep> SceneLoadWork(const std::vector<SceneDocument>& documents);

}  // namespace hl
