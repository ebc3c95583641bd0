#pragma once
// The countdown that ends a round the pet survives. It starts from a duration that grows with
// the level number, runs at three quarters of game time only while the round is Running, and at
// zero declares the round won, unless a pet is under the water of a water level or the two pets
// of a Couple level never touched: then the round is lost.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class LevelSystemModel;
class LevelTimerPresenter;
class SpawnerManager;

class LevelTimerModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelTimerModel>& t);

    static constexpr float _constCountdownRate = 0.75f;

    // The starting value for a level: 7 up to level 50, 8 up to 100, 10 up to 500, then 12.
    static float TimerForLevel(int level);
    // Sets the starting value from the current level and shows it.
    void CalculateLevelTimer();

    float LevelTimer() const { return _levelTimer; }
    float ConstTimer() const { return _constTimer; }

    void Start() override;
    void Update() override;

private:
    void FindSpawner();
    void TimeIsUp();

    Ref<LevelSystemModel> _levelSystemModel;
    Ref<LevelTimerPresenter> _levelTimerPresenter;
    Ref<SpawnerManager> _spawnerManager;
    float _levelTimer = 0;
    float _constTimer = 0;
};

}  // namespace hl
