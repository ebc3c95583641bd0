/*
 * Runs a complete game inside each test and gives the test short calls to steer and query it. Boot
 * replaces the runner and starts the boot scene, Enter then moves to a level, and Seconds or
 * WaitForReload let game time pass. The static queries look their objects up on each call, so they
 * keep working after a scene is loaded again. They need a booted game, which SetUp provides.
 */
#pragma once
// Plays the real game headless for the player-assistance tests: boots it, enters a level of a
// mode as the mode button does, and finds the game scene's helpers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/assist/HintSystemModel.h"
#include "game/assist/HintSystemPresenter.h"
#include "game/assist/NeedHelpModel.h"
#include "game/assist/NeedHelpPresenter.h"
#include "game/assist/SkipSystemPresenter.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystem.h"
#include "game/drawing/InputManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

namespace hl::test {

class AssistFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(1); }
    // A fresh game whose random generator starts from seed.
    void Boot(std::uint32_t seed) {
        // A test may boot again with another seed. The old runner is destroyed before the new one
        // is built; assigning over it would let both exist for a moment.
        Tweens::KillAll();
        _runner.reset();
        RegisterGameScenes();
        HeadlessRunner::Config config;
        config.seed = seed;
        _runner = std::make_unique<HeadlessRunner>(config);
        ASSERT_TRUE(_runner->ok()) << _runner->error();
        _runner->Boot(kBootSceneIndex);
        _runner->AdvanceFrames(1);
    }
    void TearDown() override {
        Tweens::KillAll();
        _runner.reset();
    }

    void Enter(GameMode mode, int level) {
        // An empty string means success; otherwise it tells what failed and becomes the test's
        // message.
        std::string error = ScriptedRound::EnterLevel(_runner->app(), mode, level);
        ASSERT_TRUE(error.empty()) << error;
        _runner->AdvanceFrames(2);
    }
    // Frames until the game scene has been loaded again (a loss restarts the level).
    bool WaitForReload(long maxFrames = 600) {
        // Only loads after this call count. False means none came within maxFrames; the two
        // settling frames run either way.
        int loads = 0;
        auto counting = SceneManager::sceneLoaded().Subscribe([&](Scene&) { ++loads; });
        bool reloaded = _runner->AdvanceUntil([&] { return loads > 0; }, maxFrames);
        _runner->AdvanceFrames(2);
        return reloaded;
    }
    void Seconds(double s) { _runner->AdvanceSeconds(s); }

    static GameManager* Game() { return GameManager::Instance(); }
    // Gives 1 when nothing is stored, so a new player and a stored level 1 look the same.
    static int StoredProgress(GameMode mode) {
        std::string_view key = EncryptedPreferences::ProgressKey(static_cast<int>(mode));
        return SaveSystem::IsThisGameHasGameSave(key)
                   ? SaveSystem::LoadValue(key, EncryptedPreferences::ProgressPassphrase())
                   : 1;
    }
    static void StoreProgress(GameMode mode, int level) {
        // Key and passphrase must match those in StoredProgress, or the value written here is not
        // read back.
        SaveSystem::SaveValue(level, EncryptedPreferences::ProgressKey(static_cast<int>(mode)),
                              EncryptedPreferences::ProgressPassphrase());
    }
    static bool IsPromptShown() {
        NeedHelpPresenter* p = FindObjectOfType<NeedHelpPresenter>();
        return p && p->needHelpCanvas() && p->needHelpCanvas()->activeSelf();
    }
    // Also false when the scene has no InputManager.
    static bool IsTouchOn() {
        InputManager* input = FindObjectOfType<InputManager>();
        return input && input->IsTouchPermitted();
    }

    std::unique_ptr<HeadlessRunner> _runner;
};

}  // namespace hl::test
