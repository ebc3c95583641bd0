#pragma once
// The buttons of the game scene's screen that leave the level (menu and back: one shared
// action; the device back key presses the back button) and the take-screenshot button of the
// level screenshot tool, which becomes pressable once the line has been finished.
#include <cstdint>
#include <functional>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"

namespace hl {

class UIGameSceneModel;

class UIGameScenePresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<UIGameScenePresenter>& t);

    void OnMenuButtonClicked();
    void EnableTakeScreenshotButton();
    void DisableTakeScreenshotButton();

    Button* takeScreenshotButton() const { return _takeScreenshotButton.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateButtonsAction();

    Ref<UIGameSceneModel> _uiGameSceneModel;
    Ref<Button> _menuButton;
    Ref<Button> _backButton;
    Ref<Button> _takeScreenshotButton;
    Transient<std::function<void()>> _menuAction;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
