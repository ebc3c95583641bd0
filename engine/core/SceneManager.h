#pragma once
// Scenes registered by build index, each built by a C++ builder function.
//
// LoadScene replaces all open scenes at the end of the current frame. LoadSceneAsync reports a
// progress that climbs from 0 to 0.9 over several frames, then switches at the end of a frame
// and completes. The new scene's objects get Awake/OnEnable, then the active-scene-changed and
// scene-loaded notifications are raised, then Start runs before their first update.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
    static bool HasScene(int buildIndex);

    static void LoadScene(int buildIndex);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex);
    // Frees cached assets that nothing references; completes on a later frame.
    static AsyncOperationPtr UnloadUnusedAssets();

    static Scene* GetActiveScene();
    static Scene* DontDestroyOnLoadScene();
    // The scene new objects go to: the one being built, else the active one.
    static Scene* TargetScene();

    static StaticEvent<Scene&>& sceneLoaded();
    static StaticEvent<Scene&, Scene&>& activeSceneChanged();

    // Frame loop interface.
    static void AdvanceAsyncLoads();  // start of frame
    static void ApplyPendingLoad();   // end of frame
    static bool HasPendingLoad();
    // A scene switch is queued or an asynchronous load is still climbing towards 0.9.
    static bool IsLoadUnderWay();
    // Hook the assets module installs to drop unused cached assets.
    static void SetUnusedAssetsReleaser(std::function<void()> releaser);
    static void Reset();

private:
    // Destroys the active scene's objects, and those created meanwhile, keeping it the target.
    static void UnloadActiveScene();
};

}  // namespace hl
