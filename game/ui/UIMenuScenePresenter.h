#pragma once
// The row of eight mode buttons, in GameMode order (button i chooses mode i). A press sets the
// mode and its level list, loads the game scene behind the loading canvas and reports the
// choice to both analytics channels. Modes whose level list is empty show as coming soon.
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/core/GameTypes.h"

namespace hl {

class GameManager;
class UIMenuSceneModel;

class UIMenuScenePresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<UIMenuScenePresenter>& t);

    static constexpr int _constModeCount = 8;
    static constexpr int _constGameSceneIndex = 2;

    // Gives each button exactly one listener: OnModeButtonClicked(its index).
    void WireModeButtons();
    void OnModeButtonClicked(int modeIndex);
    // A mode with an empty level list is not built yet: its button shows "Coming soon" and
    // starts nothing.
    bool IsComingSoon(int modeIndex) const;

    // "<mode>_mode_played_<store>" and "hivelark_NumberModesPlayed_Production_<store>".
    static std::string MobileEventName(const std::string& gameMode, const std::string& store);
    static std::string TrackerEventName(const std::string& store);

    const std::vector<Ref<Button>>& arrayOfButtons() const { return _arrayOfButtons; }

    void Awake() override;
    void Start() override;

private:
    void EnterGameScene();
    void MarkComingSoonModes();
    void LogGameModePlayed(const std::string& gameMode);

    Ref<UIMenuSceneModel> _uiMenuSceneModel;
    std::vector<Ref<Button>> _arrayOfButtons;
    Ref<GameManager> _gameManager;
    std::string _store;
};

}  // namespace hl
