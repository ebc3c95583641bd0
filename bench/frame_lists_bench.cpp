// The lists the frame loop walks every frame, walked with hooks, tweens and animators of a busy
// level screen:
//   hooks:    one frame with 40 hooks on its stages and no objects;
//   destroy:  200 one-object trees destroyed (each destruction runs the BeforeFree hooks);
//   tweens:   one frame with 300 running tweens.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace {

using namespace hl;

constexpr int _constHooks = 40;
constexpr int _constTrees = 200;
constexpr int _constTweens = 300;

// Hooks with captures too large for std::function's small buffer, as the engine's modules have.
struct ManyHooks {
    ManyHooks() {
        for (int i = 0; i < _constHooks; ++i) {
            const auto stage = static_cast<FrameStage>(i % 4 == 0 ? 5 : i % 4);  // BeforeFree and others
            ids.push_back(FrameHooks::Add(stage, [this, i, pad = std::array<long, 4>{}] {
                benchmark::DoNotOptimize(count += i + static_cast<int>(pad[0]));
            }));
        }
    }
    ~ManyHooks() {
        for (int id : ids) FrameHooks::Remove(id);
    }
    std::vector<int> ids;
    long count = 0;
};

void BM_FrameWithHooks(benchmark::State& state) {
    ResetEngineState();
    ManyHooks hooks;
    for (auto _ : state) RunEngineFrame(1.0 / 60);
    ResetEngineState();
}
BENCHMARK(BM_FrameWithHooks);

void BM_DestroyTrees(benchmark::State& state) {
    ResetEngineState();
    ManyHooks hooks;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> trees;
        for (int i = 0; i < _constTrees; ++i) trees.push_back(GameObject::Create("tree"));
        state.ResumeTiming();
        for (GameObject* o : trees) Destroy(o);
        RunEngineFrame(1.0 / 60);
    }
    ResetEngineState();
}
BENCHMARK(BM_DestroyTrees);

void BM_FrameWithTweens(benchmark::State& state) {
    ResetEngineState();
    std::vector<GameObject*> objects;
    for (int i = 0; i < _constTweens; ++i) {
        GameObject* o = GameObject::Create("tweened");
        DOMoveX(o->transform(), 1000, 1000)->SetLoops(-1);
        objects.push_back(o);
    }
    for (auto _ : state) RunEngineFrame(1.0 / 60);
    Tweens::KillAll();
    ResetEngineState();
}
BENCHMARK(BM_FrameWithTweens);

}  // namespace

BENCHMARK_MAIN();
