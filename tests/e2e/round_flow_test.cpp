// The way through a round in one process: a lost round restarts the same level by itself.
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "engine/core/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"

using namespace hl;

TEST(RoundFlowTest, LostRoundRestartsTheSameLevelByItself) {
    RegisterGameScenes();
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    runner.Boot(kBootSceneIndex);
    runner.AdvanceFrames(1);
    ScriptedRoundOptions o;
    o.level = 3;
    std::string error;
    ASSERT_TRUE(ScriptedRound::ParseStroke("4,8 4.5,8.5", o.stroke, &error));
    ScriptedRoundResult r = ScriptedRound::Play(runner.app(), o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.outcome, "lost");

    int respawns = 0;
    auto sub = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) { respawns++; });
    // One second of game time at the slowed time scale, then the reload.
    ASSERT_TRUE(runner.AdvanceUntil([&] { return respawns > 0; }, 600));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GameState(), GameState::Idle) << "a fresh round waits for the line";
    LevelSystemModel* levels = FindObjectOfType<LevelSystemModel>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->LevelNumber(), 3) << "the same level again";
}
