/*
 * Keeps a sorted hook list for each stage and drives the frame that runs them. RunEngineFrame
 * takes input and the clock first, then zero or more fixed steps, then update, late update and
 * rendering, with routines resumed between them. Destroyed objects are flushed near the end, and a
 * pending scene load is applied only after that. Hook lists change only outside a run of their
 * stage; Settle brings in what waited.
 */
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
    int order;
    std::function<void()> fn;
    bool isRemoved = false;
};
// The hooks of one stage, by order. While the stage runs its list holds still: hooks added
// meanwhile wait for the end of the run, hooks removed meanwhile are only marked (a hook may
// remove itself while it runs) and stop running at once.
struct StageHooks {
    std::vector<Hook> hooks;
    std::vector<Hook> waiting;
    // A depth rather than a flag, since a hook may run its own stage again; only the outermost run
    // settles the list.
    int runDepth = 0;
    bool hasRemoved = false;

    void Insert(Hook hook) {
        // The upper bound lands behind equal orders, which keeps the order of adding: a new 0
        // among 0, 0, 5 goes in at index 2.
        auto at = std::upper_bound(hooks.begin(), hooks.end(), hook.order,
                                   [](int order, const Hook& h) { return order < h.order; });
        hooks.insert(at, std::move(hook));
    }
    void Settle() {
        if (hasRemoved)
            std::erase_if(hooks, [](const Hook& h) { return h.isRemoved; });
        hasRemoved = false;
        for (Hook& h : waiting) Insert(std::move(h));
        waiting.clear();
    }
};
// Counts on EngineReset being the last enumerator; a stage added after it would index past the
// array.
constexpr int kStageCount = static_cast<int>(FrameStage::EngineReset) + 1;
StageHooks& Stage(FrameStage stage) {
    static StageHooks stages[kStageCount];
    return stages[static_cast<int>(stage)];
}
int g_nextId = 0;
}  // namespace

int FrameHooks::Add(FrameStage stage, std::function<void()> hook, int order) {
    StageHooks& s = Stage(stage);
    Hook h{++g_nextId, order, std::move(hook)};
    const int id = h.id;
    if (s.runDepth > 0)
        s.waiting.push_back(std::move(h));
    else
        s.Insert(std::move(h));
    return id;
}

void FrameHooks::Remove(int id) {
    // An id does not tell its stage, so each one is searched. An unknown id changes nothing.
    for (int i = 0; i < kStageCount; ++i) {
        StageHooks& s = Stage(static_cast<FrameStage>(i));
        std::erase_if(s.waiting, [id](const Hook& h) { return h.id == id; });
        for (Hook& h : s.hooks) {
            if (h.id != id || h.isRemoved) continue;
            h.isRemoved = true;
            s.hasRemoved = true;
        }
        if (s.runDepth == 0) s.Settle();
    }
}

void FrameHooks::Run(FrameStage stage) {
    StageHooks& s = Stage(stage);
    s.runDepth++;
    // By index: the list does not move while it runs (see StageHooks).
    for (std::size_t i = 0; i < s.hooks.size(); ++i)
        if (!s.hooks[i].isRemoved) s.hooks[i].fn();
    if (--s.runDepth == 0) s.Settle();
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
        // Run again in each step, so a component made during the previous step is started before
        // its first FixedUpdate.
        world.RunPendingStarts();
        world.CallFixedUpdate();
        FrameHooks::Run(FrameStage::PhysicsStep);
        routines.NoteFixedStep();
        routines.Resume(RoutineScheduler::Phase::FixedStep);
        Time::EndFixedStep();
    }
    // Catches components created during the fixed steps before Update reaches them.
    world.RunPendingStarts();
    world.CallUpdate();
    FrameHooks::Run(FrameStage::AfterUpdate);
    routines.Resume(RoutineScheduler::Phase::Update);
    world.CallLateUpdate();
    FrameHooks::Run(FrameStage::Render);
    routines.Resume(RoutineScheduler::Phase::EndOfFrame);
    world.FlushDestroyed();
    // The switch waits until updates, rendering and routines are over, so none of them sees the
    // scene change midway. The second flush clears the old scene's objects in the same frame.
    if (SceneManager::HasPendingLoad()) {
        SceneManager::ApplyPendingLoad();
        FrameHooks::Run(FrameStage::SceneUnloaded);
        world.FlushDestroyed();
    }
}

// Routines go before the objects they run on, and the EngineReset hooks run once the world is
// cleared. The hooks themselves stay registered.
void ResetEngineState() {
    RoutineScheduler::Get().Clear();
    World::Get().Clear();
    FrameHooks::Run(FrameStage::EngineReset);
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
}

}  // namespace hl
