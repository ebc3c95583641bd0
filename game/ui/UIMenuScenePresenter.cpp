/*
 * Turns a press on a mode button into a loaded game scene. Awake wires the buttons, then Start
 * finds the game manager, reads the store name and badges the modes without levels. A click checks
 * its index against the manager's themes, stores mode and theme in the manager, starts the scene
 * load and then reports the choice. Clicks and badges share IsComingSoon, so a badged mode is also
 * one that refuses to start.
 */
#include "game/ui/UIMenuScenePresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/ui/ComingSoonBadge.h"
#include "game/ui/UIMenuSceneModel.h"

namespace hl {

// _gameManager and _store are not registered here; Start fills them.
void UIMenuScenePresenter::Reflect(TypeBuilder<UIMenuScenePresenter>& t) {
    t.Field("_uiMenuSceneModel", &UIMenuScenePresenter::_uiMenuSceneModel)
        .Field("_arrayOfButtons", &UIMenuScenePresenter::_arrayOfButtons);
}

void UIMenuScenePresenter::Awake() {
    WireModeButtons();
}

void UIMenuScenePresenter::Start() {
    _gameManager.Reset(GameManager::Instance());
    _store = GameSeams::storeName ? GameSeams::storeName() : std::string();
    // Must follow the manager lookup: without a manager IsComingSoon answers false and no button
    // would be badged.
    MarkComingSoonModes();
}

bool UIMenuScenePresenter::IsComingSoon(int modeIndex) const {
    GameManager* gameManager = _gameManager.Get();
    if (!gameManager) return false;
    const auto& themes = gameManager->ArrayOfGameThemes();
    // Only a theme that is present and has zero levels counts; an index out of range or a null
    // theme gives false.
    return modeIndex >= 0 && modeIndex < static_cast<int>(themes.size()) && themes[modeIndex] &&
           themes[modeIndex]->LevelCount() == 0;
}

void UIMenuScenePresenter::MarkComingSoonModes() {
    for (int i = 0; i < static_cast<int>(_arrayOfButtons.size()); ++i)
        if (IsComingSoon(i)) ShowComingSoon(_arrayOfButtons[i].Get());
}

void UIMenuScenePresenter::WireModeButtons() {
    // A wrong count is only reported; the buttons that do exist are still wired.
    if (static_cast<int>(_arrayOfButtons.size()) != _constModeCount)
        Log::Warning("mode menu: " + std::to_string(_arrayOfButtons.size()) +
                     " mode buttons instead of 8");
    for (int i = 0; i < static_cast<int>(_arrayOfButtons.size()); ++i) {
        Button* button = _arrayOfButtons[i].Get();
        if (!button) continue;
        // Clearing first keeps a second call from making one press fire twice.
        button->onClick().RemoveAllListeners();
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        button->onClick().AddListener(this, [this, i] { OnModeButtonClicked(i); });
    }
}

void UIMenuScenePresenter::OnModeButtonClicked(int modeIndex) {
    // Buttons are live from Awake, before Start has looked up the manager, so the lookup is
    // repeated here when needed.
    if (!_gameManager) _gameManager.Reset(GameManager::Instance());
    GameManager* gameManager = _gameManager.Get();
    if (!gameManager) {
        Log::Error("mode menu: no game manager; the mode cannot be entered");
        return;
    }
    const auto& themes = gameManager->ArrayOfGameThemes();
    // Two upper limits apply: the fixed mode count and the themes really loaded. With 6 themes,
    // button 6 is refused although it is below 8.
    if (modeIndex < 0 || modeIndex >= _constModeCount ||
        modeIndex >= static_cast<int>(themes.size())) {
        Log::Error("mode menu: no level list for mode " + std::to_string(modeIndex));
        return;
    }
    if (IsComingSoon(modeIndex)) {
        Log::Info(std::string("mode menu: ") + EnumNames<GameMode>::names[modeIndex] +
                  " is coming soon (its level list is empty)");
        return;
    }
    const auto mode = static_cast<GameMode>(modeIndex);
    // Mode and theme are set before the load begins, so they are in the manager by the time the
    // game scene comes up.
    gameManager->SetGameMode(mode);
    gameManager->SetActivatedGameTheme(themes[modeIndex]);
    EnterGameScene();
    LogGameModePlayed(EnumNames<GameMode>::names[modeIndex]);
}

void UIMenuScenePresenter::EnterGameScene() {
    if (GameManager* gameManager = _gameManager.Get())
        gameManager->EnterSceneAsync(_constGameSceneIndex);
}

std::string UIMenuScenePresenter::MobileEventName(const std::string& gameMode,
                                                  const std::string& store) {
    return gameMode + "_mode_played" + "_" + store;
}

std::string UIMenuScenePresenter::TrackerEventName(const std::string& store) {
    return "hivelark_NumberModesPlayed_Production_" + store;
}

void UIMenuScenePresenter::LogGameModePlayed(const std::string& gameMode) {
    // Each analytics hook is optional and tested by itself, so one channel still reports when the
    // other is not installed.
    if (GameSeams::logMobileAnalyticsEvent)
        GameSeams::logMobileAnalyticsEvent(MobileEventName(gameMode, _store), "mode", gameMode);
    if (GameSeams::trackAnalyticsEvent) {
        const AnalyticsProperties properties{{"modes_played", gameMode}};
        GameSeams::trackAnalyticsEvent(properties, TrackerEventName(_store));
    }
}

HL_REGISTER_COMPONENT(UIMenuScenePresenter);

}  // namespace hl
