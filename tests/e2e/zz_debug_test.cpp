/*
 * Plays a scripted round of level 3 and prints each LevelSystemModel found to stderr, first right
 * after the round (lines "A") and again once another level has spawned or 600 frames have passed
 * (lines "B"). The test makes no checks of its own; its result is the two listings, to be compared
 * by eye.
 */
#include <gtest/gtest.h>
#include "RoundFixture.h"
#include "engine/core/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"
using namespace hl;
TEST(ZZDebug, Models) {
    RegisterGameScenes();
    HeadlessRunner runner;
    runner.Boot(kBootSceneIndex);
    runner.AdvanceFrames(1);
    ScriptedRoundOptions o;
    o.level = 3;
    std::string error;
    ScriptedRound::ParseStroke("4,8 4.5,8.5", o.stroke, &error);
    ScriptedRoundResult r = ScriptedRound::Play(runner.app(), o);
    for (auto* m : FindObjectsOfType<LevelSystemModel>(true))
        fprintf(stderr, "A model %p %s level=%d active=%d destroyed=%d\n", (void*)m, m->gameObject()->name().c_str(), m->LevelNumber(), m->gameObject()->activeInHierarchy(), m->IsDestroyed());
    // Subscribed after the round, so its own spawn is not counted.
    int respawns = 0;
    auto sub = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) { respawns++; });
    runner.AdvanceUntil([&] { return respawns > 0; }, 600);
    for (auto* m : FindObjectsOfType<LevelSystemModel>(true))
        fprintf(stderr, "B model %p %s level=%d active=%d destroyed=%d\n", (void*)m, m->gameObject()->name().c_str(), m->LevelNumber(), m->gameObject()->activeInHierarchy(), m->IsDestroyed());
}
