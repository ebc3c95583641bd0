#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
    SceneManager::LoadWork work;
};
struct AsyncLoad {
    int buildIndex;
    AsyncOperationPtr op;
    std::vector<SceneManager::LoadStep> steps;
    std::size_t stepsDone = 0;
    int frames = 0;
    bool isStarted = false;
};
struct State {
    std::map<int, Registered> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> dontDestroy;
    Scene* building = nullptr;
    int pendingIndex = -1;
    AsyncOperationPtr pendingOp;
    std::vector<AsyncLoad> asyncLoads;
    std::vector<AsyncOperationPtr> unloads;
    std::function<void()> releaser;
    StaticEvent<Scene&> sceneLoaded;
    StaticEvent<Scene&, Scene&> activeSceneChanged;
};
State& S() {
    static State s;
    return s;
}
// No load is shorter than six frames: the bar climbs at most 0.15 a frame (scenes without load
// work climb by exactly that), so every load takes the frames it always took and recorded rounds
// replay frame for frame.
constexpr float kAsyncStep = 0.15f;
constexpr float kReadyProgress = 0.9f;

// Runs this frame's slice of a load; true once its work is done and its progress is at 0.9.
bool AdvanceLoad(AsyncLoad& load) {
    if (!load.isStarted) {
        load.isStarted = true;
        auto reg = S().registry.find(load.buildIndex);
        if (reg != S().registry.end() && reg->second.work) load.steps = reg->second.work();
    }
    load.frames++;
    const float pace = std::min(kReadyProgress, kAsyncStep * static_cast<float>(load.frames));
    float done = 1.0f;  // the share of the work done
    if (load.stepsDone < load.steps.size()) {
        float part = load.steps[load.stepsDone]();
        if (part >= 1.0f) {
            load.stepsDone++;
            part = 0;
        }
        done = (static_cast<float>(load.stepsDone) + std::clamp(part, 0.0f, 1.0f)) /
               static_cast<float>(load.steps.size());
    }
    const bool isReady = load.stepsDone == load.steps.size() && pace >= kReadyProgress - 1e-6f;
    // Short of 0.9 until the work is done.
    float progress = load.stepsDone == load.steps.size()
                         ? kReadyProgress
                         : std::min(kReadyProgress * done, std::nextafter(kReadyProgress, 0.0f));
    load.op->SetProgress(isReady ? kReadyProgress : std::min(progress, pace));
    return isReady;
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder builder) {
    Registered& r = S().registry[buildIndex];
    r.name = name;
    r.builder = std::move(builder);
}

void SceneManager::SetLoadWork(int buildIndex, LoadWork work) {
    auto reg = S().registry.find(buildIndex);
    if (reg == S().registry.end()) {
        Log::Error("scene manager: no scene with build index " + std::to_string(buildIndex) +
                   " to give load work to");
        return;
    }
    reg->second.work = std::move(work);
}

bool SceneManager::HasScene(int buildIndex) { return S().registry.count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    S().pendingIndex = buildIndex;
    S().pendingOp = nullptr;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    S().asyncLoads.push_back({buildIndex, op, {}});
    return op;
}

AsyncOperationPtr SceneManager::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    S().unloads.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    if (!S().active) S().active = std::make_unique<Scene>(-1, "Untitled");
    return S().active.get();
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!S().dontDestroy) S().dontDestroy = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    return S().dontDestroy.get();
}

Scene* SceneManager::TargetScene() { return S().building ? S().building : GetActiveScene(); }

StaticEvent<Scene&>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
StaticEvent<Scene&, Scene&>& SceneManager::activeSceneChanged() {
    return S().activeSceneChanged;
}

void SceneManager::SetUnusedAssetsReleaser(std::function<void()> releaser) {
    S().releaser = std::move(releaser);
}

void SceneManager::AdvanceAsyncLoads() {
    State& s = S();
    auto unloads = std::move(s.unloads);
    s.unloads.clear();
    if (!unloads.empty() && s.releaser) s.releaser();
    for (auto& op : unloads) op->Complete();

    // By index, and on a copy of the load: a slice may ask for another load meanwhile.
    for (std::size_t i = 0; i < s.asyncLoads.size();) {
        AsyncLoad load = std::move(s.asyncLoads[i]);
        bool isReady = AdvanceLoad(load);
        if (isReady) {
            // Ready: the switch happens at the end of this frame.
            s.pendingIndex = load.buildIndex;
            s.pendingOp = load.op;
            s.asyncLoads.erase(s.asyncLoads.begin() + static_cast<long>(i));
        } else {
            s.asyncLoads[i] = std::move(load);
            ++i;
        }
    }
}

bool SceneManager::HasPendingLoad() { return S().pendingIndex >= 0; }

bool SceneManager::IsLoadUnderWay() { return HasPendingLoad() || !S().asyncLoads.empty(); }

void SceneManager::ApplyPendingLoad() {
    State& s = S();
    if (s.pendingIndex < 0) return;
    int index = s.pendingIndex;
    AsyncOperationPtr op = s.pendingOp;
    s.pendingIndex = -1;
    s.pendingOp = nullptr;
    auto reg = s.registry.find(index);
    if (reg == s.registry.end()) {
        if (op) op->Complete();
        return;
    }
    World& world = World::Get();
    world.FlushDestroyed();
    UnloadActiveScene();
    std::unique_ptr<Scene> old = std::move(s.active);
    s.active = std::make_unique<Scene>(index, reg->second.name);
    Scene& scene = *s.active;
    s.building = &scene;
    world.SuspendAwake();
    reg->second.builder(scene);
    s.building = nullptr;
    world.ResumeAwake();
    scene._isLoaded = true;
    s.activeSceneChanged.Raise(*old, scene);
    s.sceneLoaded.Raise(scene);
    if (op) op->Complete();
}

void SceneManager::UnloadActiveScene() {
    constexpr int kMaxRounds = 16;
    Scene* old = GetActiveScene();
    // The old scene stays the target while its objects go, so whatever their callbacks create
    // lands in it and goes too (a few rounds: creations may create in turn).
    for (int round = 0; round < kMaxRounds && !old->rootObjects().empty(); ++round) {
        std::vector<Ref<GameObject>> roots(old->rootObjects().begin(), old->rootObjects().end());
        for (const Ref<GameObject>& r : roots)
            if (GameObject* g = r.Get()) World::Get().DestroyImmediate(g);
        World::Get().FlushDestroyed();
    }
    if (old->rootObjects().empty()) return;
    // Objects that keep creating objects as they go: keep the last ones in the scene that is
    // never unloaded rather than leave them in a freed one.
    Log::Error("scene \"" + old->name() + "\": objects kept being created while it unloaded");
    for (GameObject* r : std::vector<GameObject*>(old->rootObjects()))
        GameObject::DontDestroyOnLoad(r);
}

void SceneManager::Reset() {
    State& s = S();
    s.active.reset();
    s.dontDestroy.reset();
    s.building = nullptr;
    s.pendingIndex = -1;
    s.pendingOp = nullptr;
    s.asyncLoads.clear();
    s.unloads.clear();
}

}  // namespace hl
