/*
 * Counts a round down and decides how it ends. Start sets the duration from the level model's
 * number, Update lowers it and passes each new value to the presenter, and at zero TimeIsUp checks
 * the losing conditions before it declares a win.
 */
#include "game/level/LevelTimerModel.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/LevelTimerPresenter.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelTimerModel);

void LevelTimerModel::Reflect(TypeBuilder<LevelTimerModel>& t) {
    t.Field("_levelSystemModel", &LevelTimerModel::_levelSystemModel)
        .Field("_levelTimerPresenter", &LevelTimerModel::_levelTimerPresenter)
        .Field("_spawnerManager", &LevelTimerModel::_spawnerManager);
}

// The limits are inclusive: level 50 still gets 7, level 51 gets 8.
float LevelTimerModel::TimerForLevel(int level) {
    if (level <= 50) return 7;
    if (level <= 100) return 8;
    if (level <= 500) return 10;
    return 12;
}

void LevelTimerModel::Start() {
    FindSpawner();
    CalculateLevelTimer();
}

void LevelTimerModel::FindSpawner() {
    // The spawner sits in the world part of the game scene, another content file.
    if (!_spawnerManager) _spawnerManager.Reset(FindObjectOfType<SpawnerManager>());
}

void LevelTimerModel::CalculateLevelTimer() {
    int level = _levelSystemModel ? _levelSystemModel->LevelNumber() : 1;
    _levelTimer = TimerForLevel(level);
    // Keeps the full duration as the upper bound for the clamp in Update.
    _constTimer = _levelTimer;
    if (LevelTimerPresenter* presenter = _levelTimerPresenter.Get())
        presenter->UpdateTimerTextOnUI(_levelTimer);
}

void LevelTimerModel::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameState() != GameState::Running) return;
    // At this rate a timer of 7 lasts about 9.3 seconds of game time (7 / 0.75). The clamp stops
    // it at exactly 0, so the label does not go negative.
    _levelTimer =
        std::clamp(_levelTimer - _constCountdownRate * Time::deltaTime(), 0.0f, _constTimer);
    if (LevelTimerPresenter* presenter = _levelTimerPresenter.Get())
        presenter->UpdateTimerTextOnUI(_levelTimer);
    if (_levelTimer > 0) return;
    TimeIsUp();
}

// Relies on Update having found a game manager. The spawner is searched for again in case Start
// came too early for it; without one the water test is passed over.
void LevelTimerModel::TimeIsUp() {
    GameManager* gm = GameManager::Instance();
    FindSpawner();
    SpawnerManager* spawner = _spawnerManager.Get();
    if (gm->LevelType() == LevelType::WithWater && spawner &&
        !spawner->AreAllFrogsUpTheWaterLevel()) {
        gm->GameLost();
        return;
    }
    if (gm->GameMode() == GameMode::Couple && !gm->IsInLove()) {
        gm->GameLost();
        return;
    }
    // Only the winning path rewinds the icon; both losing paths return before it.
    if (LevelTimerPresenter* presenter = _levelTimerPresenter.Get())
        presenter->StopTimerAnimation();
    gm->GameWon();
}

}  // namespace hl
