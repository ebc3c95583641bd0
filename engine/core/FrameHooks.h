#pragma once
// Engine modules (physics, tweens, animation, rendering, audio) plug into fixed points of the
// frame loop here, so the core knows nothing of them.
#include <functional>

namespace hl {

enum class FrameStage {
    FrameStart,     // after input, before any update
    PhysicsStep,    // inside each fixed step, after FixedUpdate: step the world, report contacts
    AfterUpdate,    // after Update, before routines: tweens, animators, particles
    Render,         // after LateUpdate
    SceneUnloaded,  // after a scene switch removed the old objects
    BeforeFree,     // destruction: after OnDisable/OnDestroy, before the objects are freed
    EngineReset,    // ResetEngineState, after every object is gone: modules drop their state
};

class FrameHooks {
public:
    // Lower order runs first, equal orders in the order they were added. Returns an id for
    // Remove. A hook added while its stage runs first runs at the stage's next run.
    static int Add(FrameStage stage, std::function<void()> hook, int order = 0);
    // A hook removed while its stage runs (even by itself) does not run again, not even later in
    // that run.
    static void Remove(int id);
    static void Run(FrameStage stage);
};

// Runs one whole frame of the engine with the given real frame time.
void RunEngineFrame(double unscaledDeltaSeconds);
// Forgets every object, scene, routine and clock value (tests and shutdown).
void ResetEngineState();

}  // namespace hl
