#pragma once
// Decides which level of the activated mode the game scene plays, has it spawned, advances and
// stores the progress after a win, and restarts, skips or steps back a level on request.
// Each mode's current level (the furthest reached) is stored encrypted under its own key
// ("comboVal" ... "beetleVal"); no key yet means level 1.
//
// Every time a scene other than the boot scene has been loaded (after its components were
// created and before they start), the level is settled from GameManager.LevelToEnter: -1 means
// the stored progress, any other value that level, and LevelToEnter then points at the next one.
#include <optional>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameThemeLevels.h"

namespace hl {

class BeeAmountManager;
class CharacterInGameManager;
class LevelSystemPresenter;
class Scene;
class SpawnerManager;

class LevelSystemModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelSystemModel>& t);

    static constexpr int _constGameSceneIndex = 2;

    const GameThemeLevelsPtr& gameThemeLevels() const { return _levelThemeData; }
    // The level being played, 1-based (after a win: the one the progress moved on to).
    int LevelNumber() const { return _level; }
    // The level this scene spawned, whatever a win did to LevelNumber since.
    int SpawnedLevelNumber() const { return _spawnedLevel; }
    const std::string& LevelName() const { return _levelName; }
    void SetLevelName(const std::string& name) { _levelName = name; }

    // The stored current level of the activated mode, clamped to its levels (1 without a key or
    // a known mode).
    int LoadLevel() const;
    // Stores the level being played as the mode's current level (nothing for an unknown mode).
    void SaveLevel() const;
    // After a win: moves the stored progress on when the current level was won; flags the mode
    // completed when the stored level is the last one.
    void IncrementAndSaveCurrentLevel();
    // Plays the same level again (reload without the loading screen).
    void RestartCurrentLevel();
    // Counts the level as won and reloads the game scene.
    void SkipLevel();
    // One level back (stored progress too), behind the loading screen.
    void DecrementLevel();
    // "/Spring_Level{0}.png" and its sister names for the screenshot themes; none otherwise.
    std::optional<std::string> GetLevelNameForScreenshot() const;
    void UpdateUI();

    // Settles and spawns the level (the scene-loaded listener calls it for the game scene).
    void EnterLevel();

    void Awake() override;
    void OnDestroy() override;

private:
    // The mode index of the activated level list (identity with the game manager's lists), or -1.
    int ModeIndex() const;
    int LevelCount() const;
    void OnSceneLoaded(Scene& scene);
    void FindSceneReferences();

    Ref<LevelSystemPresenter> _levelSystemPresenter;
    Ref<SpawnerManager> _spawnerManager;
    Ref<CharacterInGameManager> _characterInGameManager;
    Ref<BeeAmountManager> _beeAmountManager;
    GameThemeLevelsPtr _levelThemeData;
    int _level = 1;
    int _spawnedLevel = 1;
    std::string _levelName;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
