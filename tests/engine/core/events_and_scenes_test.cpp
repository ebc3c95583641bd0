// Static events, random ranges and scene loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"

using namespace hl;

// Checks static events, seeded random ranges and scene loading, mostly by having callbacks append
// strings to a log and comparing the whole sequence, so order and count are tested together. In
// the scene tests, probe components and notification subscribers write to the same global log,
// which shows wake-ups and notifications interleaved. A load call only makes a request; the
// RunEngineFrame calls carry it out. Log clears between steps therefore matter: they separate
// setup output from the step under test.
TEST(StaticEventTest, ListenersChangedDuringARaiseAreSafe) {
    StaticEvent<int> ev;
    std::vector<std::string> calls;
    std::uint64_t second = 0;
    ev.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // `second` is captured by reference because its id is assigned only after this lambda is
        // built. On the second raise the id is already gone, so removing it again must do nothing.
        ev.RemoveListener(second);                          // removed before it runs
        // Each raise adds one more of these. Raise 2 runs the one added in raise 1 but not the one
        // it adds itself, hence a single "late".
        ev.AddListener([&](int) { calls.push_back("late"); });  // first called next raise
    });
    second = ev.AddListener([&](int) { calls.push_back("second"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST(StaticEventTest, SubscriptionRemovesItselfAndEmptyEventsAreNotRaised) {
    StaticEvent<> ev;
    int n = 0;
    {
        // The subscription lives only as long as this block; its destructor removes the listener,
        // so the later raise leaves n at 1.
        Subscription s = ev.Subscribe([&] { n++; });
        EXPECT_TRUE(ev.HasListeners());
        ev.Raise();
    }
    EXPECT_FALSE(ev.HasListeners());
    ev.Raise();
    EXPECT_EQ(n, 1);
}

TEST(RandomTest, FloatRangeIncludesBothEndsIntegerRangeExcludesTheTop) {
    Random::InitState(42);
    bool sawFour = false, sawSeven = false, sawEight = false;
    for (int i = 0; i < 5000; ++i) {
        // The argument types pick the overload: ints give 4 to 7, floats may return either end.
        int v = Random::Range(4, 8);
        sawFour |= v == 4;
        sawSeven |= v == 7;
        sawEight |= v == 8;
        float f = Random::Range(1.0f, 2.0f);
        // ASSERT stops at the first bad draw instead of reporting up to 5000 failures.
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawFour && sawSeven);
    EXPECT_FALSE(sawEight);
    Random::InitState(7);
    float a = Random::Value();
    Random::InitState(7);
    EXPECT_EQ(a, Random::Value()) << "a seed repeats the sequence";
}

namespace {
std::vector<std::string> g_sceneLog;
class SceneProbe : public Behaviour {
public:
    std::string label;
    void Awake() override { g_sceneLog.push_back(label + ".Awake"); }
    void Start() override { g_sceneLog.push_back(label + ".Start"); }
    void OnDestroy() override { g_sceneLog.push_back(label + ".OnDestroy"); }
};
void Build(Scene& s, const std::string& label) {
    // The label is set after AddComponent returns, yet Awake logs it: wake-ups are held while a
    // scene is being built. Outside a scene builder Awake would see an empty label.
    GameObject::Create(label)->AddComponent<SceneProbe>()->label = label;
}
}  // namespace

TEST(SceneTest, LoadOrderNotificationsAndSurvivors) {
    ResetEngineState();
    g_sceneLog.clear();
    SceneManager::RegisterScene(0, "Boot", [](Scene& s) {
        Build(s, "boot");
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<SceneProbe>()->label = "keeper";
        GameObject::DontDestroyOnLoad(keeper);
    });
    SceneManager::RegisterScene(1, "Menu", [](Scene& s) { Build(s, "menu"); });
    // Both subscriptions are kept in locals so that they last for the whole test; a discarded one
    // would unsubscribe at once.
    auto loaded = SceneManager::sceneLoaded().Subscribe(
        [](Scene& s) { g_sceneLog.push_back("loaded " + std::to_string(s.buildIndex())); });
    auto changed = SceneManager::activeSceneChanged().Subscribe(
        [](Scene&, Scene& s) { g_sceneLog.push_back("active " + std::to_string(s.buildIndex())); });

    SceneManager::LoadScene(0);
    EXPECT_TRUE(g_sceneLog.empty()) << "takes effect at the end of the frame";
    RunEngineFrame(1.0 / 60);
    // No Start appears because the switch happens at the end of the frame. The next frame runs the
    // Starts, and the clear after it keeps them out of the second load's log.
    EXPECT_EQ(g_sceneLog, (std::vector<std::string>{"boot.Awake", "keeper.Awake", "active 0", "loaded 0"}));
    RunEngineFrame(1.0 / 60);
    g_sceneLog.clear();

    auto op = SceneManager::LoadSceneAsync(1);
    std::vector<float> progress;
    int frames = 0;
    // The cap of 20 frames ends the loop if the load never completes.
    while (!op->isDone() && frames < 20) {
        RunEngineFrame(1.0 / 60);
        progress.push_back(op->progress());
        frames++;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 3) << "an asynchronous load takes several frames";
    // The last entry is skipped since it was taken once the load was done. Writing i + 1 < size()
    // also avoids the wrap-around of size() - 1 on an empty vector.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], 0.9f + 1e-6f);
    EXPECT_EQ(g_sceneLog, (std::vector<std::string>{"boot.OnDestroy", "menu.Awake", "active 1", "loaded 1"}));
    EXPECT_NE(World::Get().FindByName("keeper"), nullptr) << "survivors stay";
    EXPECT_EQ(World::Get().FindByName("boot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    ResetEngineState();
}

// A scene's load work runs one slice a frame before the switch, and the progress is the share of
// it done, but never more than 0.15 a frame: short of 0.9 until the last slice reports done, and
// never done before the sixth frame (loads always took six). The switch and the notifications
// come at the end of the frame the load is ready, in the order a one-frame load gives.
TEST(SceneTest, LoadWorkDrivesTheProgressAndTheSwitchWaitsForIt) {
    struct Case {
        int middleFrames;  // frames the middle one of three slices takes
        std::vector<float> progress;  // after each frame until the load is done
        std::vector<std::string> calls;
    };
    // Each expected value is the smaller of 0.15 times the frame number and 0.9 times the work
    // share. With six middle frames, frame 3 has done a and two sixths of b: 0.9 * (1 + 2/6) / 3 =
    // 0.4, below the pace of 0.45. With one middle frame the pace always wins, and frame 6 reaches
    // 0.9 and completes.
    const Case cases[] = {
        // Eight frames of work: the progress follows the work once the pace allows it.
        {6, {0.15f, 0.3f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f}, {"a", "b", "b", "b", "b", "b", "b", "c"}},
        // Three frames of work: done early, the load still takes six frames.
        {1, {0.15f, 0.3f, 0.45f, 0.6f, 0.75f}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("middle slice of " + std::to_string(c.middleFrames) + " frames");
        ResetEngineState();
        g_sceneLog.clear();
        SceneManager::RegisterScene(0, "Boot", [](Scene& s) { Build(s, "boot"); });
        SceneManager::RegisterScene(1, "Menu", [](Scene& s) {
            Build(s, "first");
            Build(s, "second");
        });
        std::vector<std::string> calls;
        const int middleFrames = c.middleFrames;
        SceneManager::SetLoadWork(1, [&calls, middleFrames] {
            // Made anew on each call of the factory, so every load counts from zero, while copies
            // of the step share one counter.
            auto parts = std::make_shared<int>(0);
            return std::vector<SceneManager::LoadStep>{
                [&calls] { calls.push_back("a"); return 1.0f; },
                [&calls, parts, middleFrames] {
                    calls.push_back("b");
                    ++*parts;
                    // Returning 1 moves the load on to the next slice. The cast prevents integer
                    // division, which would give 0 for every earlier part.
                    return *parts == middleFrames ? 1.0f : static_cast<float>(*parts) / middleFrames;
                },
                [&calls] { calls.push_back("c"); return 1.0f; }};
        });
        auto loaded = SceneManager::sceneLoaded().Subscribe(
            [](Scene& s) { g_sceneLog.push_back("loaded " + std::to_string(s.buildIndex())); });

        SceneManager::LoadScene(1);
        RunEngineFrame(1.0 / 60);
        EXPECT_TRUE(calls.empty()) << "a synchronous load does no load work";
        // The reference order: first.Awake, second.Awake, loaded 1. Nothing is destroyed here
        // because no registered scene was loaded before.
        std::vector<std::string> syncLog = g_sceneLog;
        SceneManager::LoadScene(0);
        RunEngineFrame(1.0 / 60);
        RunEngineFrame(1.0 / 60);
        g_sceneLog.clear();

        auto op = SceneManager::LoadSceneAsync(1);
        std::vector<float> progress;
        for (int frame = 0; frame < 20 && !op->isDone(); ++frame) {
            RunEngineFrame(1.0 / 60);
            // Leaves before recording, since the checks below hold only while Boot is still
            // active.
            if (op->isDone()) break;
            progress.push_back(op->progress());
            EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0) << "frame " << frame;
            EXPECT_LT(op->progress(), 0.9f) << "frame " << frame;
        }
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(calls, c.calls);
        // ASSERT, because the loop below indexes both vectors by the same i.
        ASSERT_EQ(progress.size(), c.progress.size()) << "done in the frame the load is ready";
        for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], c.progress[i], 1e-5f) << i;
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
        ASSERT_FALSE(g_sceneLog.empty());
        EXPECT_EQ(g_sceneLog.front(), "boot.OnDestroy");
        // The first entry is dropped because only the asynchronous load had Boot to unload.
        EXPECT_EQ(std::vector<std::string>(g_sceneLog.begin() + 1, g_sceneLog.end()), syncLog)
            << "the same objects wake in the same order";
        RunEngineFrame(1.0 / 60);
        EXPECT_EQ(g_sceneLog.back(), "second.Start");
    }
    ResetEngineState();
}
