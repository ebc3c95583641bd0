#include "game/core/GameManager.h"

#include "engine/app/FramePacing.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/platform/Log.h"
#include "game/core/GameSeams.h"
#include "game/core/SceneLoaderManager.h"

namespace hl {

namespace {
constexpr int _constLostsBeforeHelp = 3;
}  // namespace

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("_arrayOfGameThemes", &GameManager::_arrayOfGameThemes)
        .Field("_arrayOfTestingThemes", &GameManager::_arrayOfTestingThemes);
}

void GameManager::Awake() {
    if (!ClaimInstance()) return;
    _gameState = hl::GameState::Idle;
    _subscriptions.Add(SceneManager::sceneLoaded(), [this](Scene& s) { OnSceneLoaded(s); });
    _subscriptions.Add(SceneManager::activeSceneChanged(), [this](Scene& previous, Scene& next) {
        OnActiveSceneChanged(previous, next);
    });
    // Drawn once per run: the upper bound is excluded, so 4 to 7.
    _maxConsecutiveWins = Random::Range(4, 8);
}

void GameManager::Start() {
    // 60 as shipped; a bad setting is logged and 60 stays.
    Time::SetTargetFrameRate(FramePacing::ConfiguredRate());
    _isComingFromGameScene = false;
    _levelToEnter = -1;
    _isGameModeCompleted = false;
}

void GameManager::OnDestroy() {
    _subscriptions.Clear();
    Singleton<GameManager>::OnDestroy();
}

void GameManager::EnterSceneAsync(int sceneIndex) {
    // A second tap while the first load is on its way would load the scene twice.
    if (SceneLoaderManager::IsLoadUnderWay()) {
        Log::Info("game manager: a scene change is under way; scene " +
                  std::to_string(sceneIndex) + " is not entered");
        return;
    }
    Tweens::KillAll(false);
    if (GameSeams::loadLevelAsync) {
        GameSeams::loadLevelAsync(sceneIndex);
        return;
    }
    // Until the loading screen is connected, switch scenes with a plain asynchronous load so the
    // game still moves between the menu and the game.
    SceneManager::LoadSceneAsync(sceneIndex);
}

void GameManager::EnterScene(int sceneIndex) {
    StartRoutine(CreateScene(sceneIndex));
}

Routine GameManager::CreateScene(int sceneIndex) {
    Tweens::KillAll(false);
    co_await WaitFor(SceneManager::UnloadUnusedAssets());
    SceneManager::LoadScene(sceneIndex);
}

void GameManager::StopTimeScale() {
    Time::SetTimeScale(0);
}
void GameManager::ResumeTimeScale() {
    Time::SetTimeScale(1);
}
void GameManager::SlowDownTimeScale() {
    Time::SetTimeScale(0.5f);
}

void GameManager::GameWon() {
    OnGameWonDetected.Raise();
}
void GameManager::GameLost() {
    OnGameLostDetected.Raise();
}

void GameManager::IncrementConsecutiveWins() {
    _consecutiveWins++;
    if (!_isRateUsShowedOnce && _consecutiveWins == _maxConsecutiveWins) {
        _isRateUsShowedOnce = true;
        // The rating flow checks ConsecutiveWins == MaxConsecutiveWins, so reset only after it.
        if (GameSeams::rateAndReview) GameSeams::rateAndReview(false, false);
        _consecutiveWins = 0;
    }
}

void GameManager::IncrementConsecutiveLosts() {
    _consectiveLosts++;
    if (_consectiveLosts == _constLostsBeforeHelp) {
        _isPlayerNeedsHelp = true;
        _consectiveLosts = 0;
    }
}

void GameManager::OnSceneLoaded(Scene&) {
    // Won/lost sequences leave time at 0.5 and a paused panel at 0; a new scene always runs at 1.
    Time::SetTimeScale(1);
}

void GameManager::OnActiveSceneChanged(Scene&, Scene& next) {
    int index = next.buildIndex();
    if (index == _constMenuSceneIndex) {
        _previousSceneIndex = _constMenuSceneIndex;
        if (GameSeams::playMusic) GameSeams::playMusic(0);
    } else if (index == _constGameSceneIndex && _previousSceneIndex != _constGameSceneIndex) {
        // Reloading the game scene from itself (restart, Next) keeps the music playing.
        _previousSceneIndex = _constGameSceneIndex;
        if (GameSeams::playMusic) GameSeams::playMusic(1);
    }
}

HL_REGISTER_COMPONENT(GameManager);

}  // namespace hl
