#pragma once
// The game-wide singleton: state of the current round, chosen mode and its level list, the level
// the game scene opens, win and loss counters, scene changes and the global time scale.
// Created once in the boot scene; survives scene changes. Scenes by build index: 0 boot, 1 menu,
// 2 game.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameThemeLevels.h"
#include "game/core/GameTypes.h"

namespace hl {

class Scene;

class GameManager : public Singleton<GameManager> {
public:
    static void Reflect(TypeBuilder<GameManager>& t);

    // The round is won / lost. Raised only when somebody listens.
    static inline StaticEvent<> OnGameWonDetected;
    static inline StaticEvent<> OnGameLostDetected;

    static constexpr int _constMenuSceneIndex = 1;
    static constexpr int _constGameSceneIndex = 2;

    // Level lists per GameMode value (Combo 0 ... Beetle 7).
    const std::vector<GameThemeLevelsPtr>& ArrayOfGameThemes() const { return _arrayOfGameThemes; }
    void SetArrayOfGameThemes(std::vector<GameThemeLevelsPtr> v) {
        _arrayOfGameThemes = std::move(v);
    }
    // Screenshot themes: 0 Spring, 1 Autumn, 2 Winter, 3 Castle, 4 Couple.
    const std::vector<GameThemeLevelsPtr>& ArrayOfTestingThemes() const {
        return _arrayOfTestingThemes;
    }
    const GameThemeLevelsPtr& ActivatedGameTheme() const { return _activatedTheme; }
    void SetActivatedGameTheme(GameThemeLevelsPtr theme) { _activatedTheme = std::move(theme); }

    hl::GameState GameState() const { return _gameState; }
    void SetGameState(hl::GameState state) { _gameState = state; }
    hl::GameMode GameMode() const { return _gameMode; }
    void SetGameMode(hl::GameMode mode) { _gameMode = mode; }
    hl::LevelType LevelType() const { return _levelType; }
    void SetLevelType(hl::LevelType levelType) { _levelType = levelType; }

    bool IsComingFromGameScene() const { return _isComingFromGameScene; }
    void SetIsComingFromGameScene(bool v) { _isComingFromGameScene = v; }
    // 1-based level the next game scene opens; -1: the mode's saved current level.
    int LevelToEnter() const { return _levelToEnter; }
    void SetLevelToEnter(int v) { _levelToEnter = v; }
    bool IsInLove() const { return _isInLove; }
    void SetIsInLove(bool v) { _isInLove = v; }
    bool IsPlayerReviewedTheGame() const { return _isPlayerReviewedTheGame; }
    void SetIsPlayerReviewedTheGame(bool v) { _isPlayerReviewedTheGame = v; }
    int ConsecutiveWins() const { return _consecutiveWins; }
    void SetConsecutiveWins(int v) { _consecutiveWins = v; }
    int ConsecutiveLosts() const { return _consectiveLosts; }
    void SetConsecutiveLosts(int v) { _consectiveLosts = v; }
    int MaxConsecutiveWins() const { return _maxConsecutiveWins; }
    bool IsPlayerNeedsHelp() const { return _isPlayerNeedsHelp; }
    void SetIsPlayerNeedsHelp(bool v) { _isPlayerNeedsHelp = v; }
    bool IsGameModeCompleted() const { return _isGameModeCompleted; }
    void SetIsGameModeCompleted(bool v) { _isGameModeCompleted = v; }
    int RateUsBehavior() const { return _rateUsBehavior; }
    void SetRateUsBehavior(int v) { _rateUsBehavior = v; }

    // Loads a scene behind the loading screen (every change between menu and game).
    void EnterSceneAsync(int sceneIndex);
    // Reloads without the loading screen (restart, Next): frees unused assets, then loads.
    void EnterScene(int sceneIndex);

    void StopTimeScale();
    void ResumeTimeScale();
    void SlowDownTimeScale();

    void GameWon();
    void GameLost();

    // A win: the win that reaches MaxConsecutiveWins opens the rating flow, once per run.
    void IncrementConsecutiveWins();
    // A loss: every third one makes the need-help prompt due.
    void IncrementConsecutiveLosts();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine CreateScene(int sceneIndex);
    void OnSceneLoaded(Scene& scene);
    void OnActiveSceneChanged(Scene& previous, Scene& next);

    std::vector<GameThemeLevelsPtr> _arrayOfGameThemes;
    std::vector<GameThemeLevelsPtr> _arrayOfTestingThemes;
    GameThemeLevelsPtr _activatedTheme;
    hl::GameState _gameState = hl::GameState::Idle;
    hl::GameMode _gameMode = hl::GameMode::Combo;
    hl::LevelType _levelType = hl::LevelType::WithWater;
    bool _isComingFromGameScene = false;
    int _levelToEnter = -1;
    bool _isInLove = false;
    bool _isPlayerReviewedTheGame = false;
    int _consecutiveWins = 0;
    int _consectiveLosts = 0;
    int _maxConsecutiveWins = 0;
    bool _isPlayerNeedsHelp = false;
    bool _isGameModeCompleted = false;
    int _previousSceneIndex = 0;
    int _rateUsBehavior = -1;  // the remote configuration's default until it is fetched
    bool _isRateUsShowedOnce = false;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
