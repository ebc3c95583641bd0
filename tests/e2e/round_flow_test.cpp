// The way through a round in one process: a lost round restarts the same level by itself.
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "engine/core/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"
#include "game/ui/UIGameScenePresenter.h"
#include "engine/ui/CanvasGroup.h"

using namespace hl;

// The short line is the one other tests use as a useless stroke, so the bees win and the restart
// can be watched.
TEST(RoundFlowTest, LostRoundRestartsTheSameLevelByItself) {
    RegisterGameScenes();
    HeadlessRunner runner;
    e2e::RoundOutcome r = e2e::PlayRoundIn(runner, GameMode::Combo, 3, "4,8 4.5,8.5");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.outcome, "lost");

    // Counting starts after the round has ended, so the spawn that began the lost round is not
    // included and the first one counted belongs to the restart.
    int respawns = 0;
    auto sub = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) { respawns++; });
    // One second of game time at the slowed time scale, then the reload.
    ASSERT_TRUE(runner.AdvanceUntil([&] { return respawns > 0; }, 600));
    // Looked up after the respawn, so that the checks read the objects of the new round and not
    // pointers kept from the lost one.
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GameState(), GameState::Idle) << "a fresh round waits for the line";
    LevelSystemModel* levels = FindObjectOfType<LevelSystemModel>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->LevelNumber(), 3) << "the same level again";
}

TEST(RoundFlowTest, WonRoundSwitchesOffTheWholeInGameInterface) {
    RegisterGameScenes();
    HeadlessRunner runner;
    e2e::RoundOutcome r = e2e::PlayRoundIn(
        runner, GameMode::Combo, 11,
        "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0,-4.20 0.68,-4.33 "
        "1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85",
        12.0);
    ASSERT_EQ(r.outcome, "won") << r.report.dump();
    // A few frames for the win to reach the interface before its state is read.
    runner.AdvanceFrames(5);
    UIGameScenePresenter* screen = FindObjectOfType<UIGameScenePresenter>();
    ASSERT_NE(screen, nullptr);
    // Searched from the presenter's object upwards, because a group placed above it governs
    // everything below.
    CanvasGroup* group = screen->gameObject()->GetComponentInParent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable()) << "back and menu wait for Home or Next";
}
