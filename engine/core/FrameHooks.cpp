#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace hl {
namespace {
struct Hook {
    int id;
    FrameStage stage;
    int order;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int g_nextId = 0;
}  // namespace

int FrameHooks::Add(FrameStage stage, std::function<void()> hook, int order) {
    auto& hooks = Hooks();
    int id = ++g_nextId;
    hooks.push_back({id, stage, order, std::move(hook)});
    std::stable_sort(hooks.begin(), hooks.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void FrameHooks::Remove(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; }),
                hooks.end());
}

void FrameHooks::Run(FrameStage stage) {
    auto snapshot = Hooks();
    for (auto& h : snapshot)
        if (h.stage == stage) h.fn();
}

void RunEngineFrame(double dt) {
    World& world = World::Get();
    RoutineScheduler& routines = RoutineScheduler::Get();
    Input::BeginFrame();
    SceneManager::AdvanceAsyncLoads();
    Time::BeginFrame(dt);
    FrameHooks::Run(FrameStage::FrameStart);
    world.RunPendingStarts();
    int steps = Time::FixedStepsDue();
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        world.RunPendingStarts();
        world.CallFixedUpdate();
        FrameHooks::Run(FrameStage::PhysicsStep);
        routines.NoteFixedStep();
        routines.Resume(RoutineScheduler::Phase::FixedStep);
        Time::EndFixedStep();
    }
    world.RunPendingStarts();
    world.CallUpdate();
    FrameHooks::Run(FrameStage::AfterUpdate);
    routines.Resume(RoutineScheduler::Phase::Update);
    world.CallLateUpdate();
    FrameHooks::Run(FrameStage::Render);
    routines.Resume(RoutineScheduler::Phase::EndOfFrame);
    world.FlushDestroyed();
    if (SceneManager::HasPendingLoad()) {
        SceneManager::ApplyPendingLoad();
        FrameHooks::Run(FrameStage::SceneUnloaded);
        world.FlushDestroyed();
    }
}

void ResetEngineState() {
    RoutineScheduler::Get().Clear();
    World::Get().Clear();
    FrameHooks::Run(FrameStage::EngineReset);
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
}

}  // namespace hl
