#pragma once
// Scenes registered by build index, each built by a C++ builder function.
//
// LoadScene replaces all open scenes at the end of the current frame. LoadSceneAsync first does
// the scene's load work (reading its documents, preparing its art: see SetLoadWork) one slice a
// frame while the old scene runs on; its progress, 0 to 0.9, is the fraction of that work done,
// never climbing faster than 0.15 a frame (so no load is shorter than the six frames loads
// always took). Once the work is done and the progress at 0.9 the switch happens at the end of
// that frame and the operation completes. A scene without load work climbs by exactly 0.15 a
// frame. Either way the new
// scene's objects are built in the switch frame and get Awake/OnEnable, then the
// active-scene-changed and scene-loaded notifications are raised, then Start runs before their
// first update.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
    // One slice of a load's work, run once a frame until it reports 1: the fraction of its own
    // work done so far. A slice should stay within a few milliseconds.
    using LoadStep = std::function<float()>;
    // What an asynchronous load of the scene does before its switch, made afresh for each load.
    // Synchronous loads skip it: the builder must not depend on it.
    using LoadWork = std::function<std::vector<LoadStep>()>;
    static void SetLoadWork(int buildIndex, LoadWork work);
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
