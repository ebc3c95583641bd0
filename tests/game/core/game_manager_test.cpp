// The game manager: singleton rule, win/loss counters, scene changes, music and time scale.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"

namespace hl {
namespace {

// A fixed step, so that a number of frames stands for the same engine time on every machine.
constexpr double kFrame = 1.0 / 60;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        Random::InitState(1);
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("MenuMarker"); });
        SceneManager::RegisterScene(2, "Game", [](Scene&) { GameObject::Create("GameMarker"); });
    }
    // The seams are global and the tests fill them with lambdas that capture locals by reference.
    // Left in place, they would be called in a later test after those locals are gone.
    void TearDown() override {
        GameSeams::Reset();
        ResetEngineState();
    }

    // The manager's start-up work waits for the first frame, so tests that need it finished call
    // Frames(1) next.
    static GameManager* CreateManager() {
        return GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    // A manager whose drawn maximum is the wanted value (found by trying seeds).
    static GameManager* CreateManagerWithMaxWins(int wanted) {
        // The engine is reset on each try because a second manager beside a living one would
        // destroy its own object. This drops whatever was created earlier, so call it first in a
        // test. The result is null if none of the 200 seeds fits.
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            ResetEngineState();
            Random::InitState(seed);
            GameManager* manager = CreateManager();
            if (manager->MaxConsecutiveWins() == wanted) return manager;
        }
        return nullptr;
    }
};

TEST_F(GameManagerTest, MaxConsecutiveWinsIsFourToSevenNeverEight) {
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        ResetEngineState();
        Random::InitState(seed);
        seen.insert(CreateManager()->MaxConsecutiveWins());
    }
    // Comparing whole sets checks both sides: no seed gives a value outside 4 to 7, and each of
    // the four turns up at least once.
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
}

TEST_F(GameManagerTest, SecondCopyDestroysItsOwnObjectAndFirstSurvivesSceneChanges) {
    GameManager* first = CreateManager();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame; a raw
    // pointer would dangle.
    Ref<GameObject> secondObject = GameObject::Create("GameManager copy");
    secondObject->AddComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_FALSE(secondObject);

    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->GameState(), GameState::Idle);
}

TEST_F(GameManagerTest, StartResetsEntryFlagsAndSetsTargetFrameRate) {
    GameManager* manager = CreateManager();
    // Set before the first frame, so that the start-up code has something to overwrite: 4 must
    // become -1 and both flags false.
    manager->SetLevelToEnter(4);
    manager->SetIsComingFromGameScene(true);
    manager->SetIsGameModeCompleted(true);
    Frames(1);
    EXPECT_EQ(manager->LevelToEnter(), -1);
    EXPECT_FALSE(manager->IsComingFromGameScene());
    EXPECT_FALSE(manager->IsGameModeCompleted());
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(GameManagerTest, TheTargetFrameRateComesFromTheSettings) {
    // 60 as shipped; another build's setting is what the frame loop paces to.
    Settings::Instance().Override("frame.target_rate", "30", Settings::Source::CommandLine);
    CreateManager();
    Frames(1);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    Settings::Instance().Override("frame.target_rate", "60", Settings::Source::File);
}

TEST_F(GameManagerTest, RateUsSeamCalledOnceOnTheWinThatReachesTheMaximum) {
    // With a maximum of 5, wins 1 to 4 stay silent and the fifth calls the seam, after which the
    // count is 0.
    GameManager* manager = CreateManagerWithMaxWins(5);
    ASSERT_NE(manager, nullptr);
    std::vector<std::pair<bool, bool>> calls;
    int winsSeenByRating = -1;
    GameSeams::rateAndReview = [&](bool forceOpen, bool helpUsGrow) {
        calls.push_back({forceOpen, helpUsGrow});
        // Read inside the callback, because the count is back at 0 by the time
        // IncrementConsecutiveWins returns.
        winsSeenByRating = manager->ConsecutiveWins();
    };
    for (int win = 1; win <= 4; ++win) manager->IncrementConsecutiveWins();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->ConsecutiveWins(), 4);

    manager->IncrementConsecutiveWins();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(false, false));
    EXPECT_EQ(winsSeenByRating, 5);  // still equal to the maximum while the flow runs
    EXPECT_EQ(manager->ConsecutiveWins(), 0);

    // Ten more wins pass 5 again, and also 7, the highest maximum that can be drawn. The count
    // still runs on to 10 with no second call, so the request comes once per manager.
    for (int win = 1; win <= 10; ++win) manager->IncrementConsecutiveWins();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(manager->ConsecutiveWins(), 10);
}

TEST_F(GameManagerTest, EveryThirdLossMakesHelpDueAndWinsDoNotResetLosses) {
    GameManager* manager = CreateManager();
    // Two losses, a win and a third loss: the win leaves the loss count at 2, so the third loss
    // sets the flag and puts the count back to 0, while the win count stays at 1.
    manager->IncrementConsecutiveLosts();
    manager->IncrementConsecutiveLosts();
    manager->IncrementConsecutiveWins();
    EXPECT_FALSE(manager->IsPlayerNeedsHelp());
    EXPECT_EQ(manager->ConsecutiveLosts(), 2);

    manager->IncrementConsecutiveLosts();
    EXPECT_TRUE(manager->IsPlayerNeedsHelp());
    EXPECT_EQ(manager->ConsecutiveLosts(), 0);
    EXPECT_EQ(manager->ConsecutiveWins(), 1);

    // Cleared by hand, as the need-help prompt does in the game, so that the next rise of the flag
    // can be seen three losses later.
    manager->SetIsPlayerNeedsHelp(false);
    manager->IncrementConsecutiveLosts();
    manager->IncrementConsecutiveLosts();
    EXPECT_FALSE(manager->IsPlayerNeedsHelp());
    manager->IncrementConsecutiveLosts();
    EXPECT_TRUE(manager->IsPlayerNeedsHelp());
}

TEST_F(GameManagerTest, WonAndLostRaiseTheirEventsOnlyWithListeners) {
    GameManager* manager = CreateManager();
    manager->GameWon();  // nobody listens: nothing happens
    manager->GameLost();
    int won = 0, lost = 0;
    auto a = GameManager::OnGameWonDetected.Subscribe([&] { won++; });
    auto b = GameManager::OnGameLostDetected.Subscribe([&] { lost++; });
    manager->GameWon();
    manager->GameLost();
    // The second loss in a row reaches the listener too: GameLost passes on each call and does not
    // filter repeats itself.
    manager->GameLost();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 2);
}

TEST_F(GameManagerTest, TimeScaleOperationsAndSceneLoadRestoresOne) {
    GameManager* manager = CreateManager();
    Frames(1);
    manager->StopTimeScale();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    manager->SlowDownTimeScale();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    manager->ResumeTimeScale();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // At scale 0 scaled time stands still, so the load must not wait on it, or the game scene
    // would not be reached. Both scales must be back at 1 after the load.
    for (float paused : {0.0f, 0.5f}) {
        Time::SetTimeScale(paused);
        manager->EnterScene(2);
        Frames(3);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "after loading at time scale " << paused;
    }
}

TEST_F(GameManagerTest, EnterSceneKillsTweensAndWaitsForTheAssetUnloadBeforeLoading) {
    GameManager* manager = CreateManager();
    Frames(1);
    float value = 0;
    // Ten seconds is far longer than the few frames run here, so the tween can only disappear by
    // being killed.
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    ASSERT_EQ(Tweens::ActiveCount(), 1);
    bool releaserRan = false;
    SceneManager::SetUnusedAssetsReleaser([&] { releaserRan = true; });

    manager->EnterScene(1);
    // Checked before any frame has run: the tweens are killed within the call itself, while the
    // scene change comes later.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_NE(SceneManager::GetActiveScene()->buildIndex(), 1);  // not before the unload
    Frames(3);
    EXPECT_TRUE(releaserRan);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    // The releaser captures a local of this test, so it is removed before that local goes out of
    // scope.
    SceneManager::SetUnusedAssetsReleaser(nullptr);
}

TEST_F(GameManagerTest, EnterSceneAsyncUsesTheLoaderSeamOrFallsBackToAnAsyncLoad) {
    GameManager* manager = CreateManager();
    Frames(1);
    std::vector<int> loads;
    // With the seam set, the manager passes on the index and loads nothing itself, so the active
    // scene is still not 2 ten frames later.
    GameSeams::loadLevelAsync = [&](int index) { loads.push_back(index); };
    manager->EnterSceneAsync(2);
    Frames(10);
    EXPECT_EQ(loads, std::vector<int>{2});
    EXPECT_NE(SceneManager::GetActiveScene()->buildIndex(), 2);

    // Without a loader the manager starts the asynchronous load itself, and it kills running
    // tweens within the call as EnterScene does.
    GameSeams::loadLevelAsync = nullptr;
    float value = 0;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    manager->EnterSceneAsync(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(GameManagerTest, MusicSwitchesForMenuAndGameButNotWhenTheGameReloads) {
    GameManager* manager = CreateManager();
    Frames(1);
    std::vector<int> music;
    // Track 0 belongs to the menu and 1 to the game. The full list is compared after each step, so
    // an extra or repeated request shows as well as a missing one.
    GameSeams::playMusic = [&](int index) { music.push_back(index); };

    manager->EnterSceneAsync(1);
    Frames(10);
    EXPECT_EQ(music, std::vector<int>{0});
    manager->EnterSceneAsync(2);
    Frames(10);
    EXPECT_EQ(music, (std::vector<int>{0, 1}));
    // Going from game to game adds nothing to the list, so the music plays on through a restart.
    manager->EnterScene(2);  // restart / Next
    Frames(3);
    manager->EnterScene(2);
    Frames(3);
    EXPECT_EQ(music, (std::vector<int>{0, 1}));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);

    // Leaving for the menu and coming back asks for both tracks again, so the rule depends on the
    // scene just left, not on whether the game has been visited before.
    manager->EnterSceneAsync(1);
    Frames(10);
    manager->EnterSceneAsync(2);
    Frames(10);
    EXPECT_EQ(music, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(GameManagerTest, BootSceneIndexPlaysNoMusic) {
    std::vector<int> music;
    // The seam is set before the manager is created, so a request made during creation would be
    // caught too.
    GameSeams::playMusic = [&](int index) { music.push_back(index); };
    SceneManager::RegisterScene(0, "Boot", [](Scene&) {});
    CreateManager();
    SceneManager::LoadScene(0);
    Frames(2);
    EXPECT_TRUE(music.empty());
}

}  // namespace
}  // namespace hl
