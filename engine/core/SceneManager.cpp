#include "engine/core/SceneManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
struct AsyncLoad {
    int buildIndex;
    AsyncOperationPtr op;
    bool ready = false;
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
constexpr float kAsyncStep = 0.15f;  // 6 frames from 0 to 0.9
}  // namespace

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder builder) {
    S().registry[buildIndex] = Registered{name, std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) { return S().registry.count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    S().pendingIndex = buildIndex;
    S().pendingOp = nullptr;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    S().asyncLoads.push_back({buildIndex, op, false});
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

    for (auto it = s.asyncLoads.begin(); it != s.asyncLoads.end();) {
        float p = std::min(0.9f, it->op->progress() + kAsyncStep);
        it->op->SetProgress(p);
        if (p >= 0.9f - 1e-6f) {
            // Ready: the switch happens at the end of this frame.
            s.pendingIndex = it->buildIndex;
            s.pendingOp = it->op;
            it = s.asyncLoads.erase(it);
        } else {
            ++it;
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
