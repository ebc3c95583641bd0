#pragma once
// Actions of the in-game screen: leave the level for the menu, and switch the take-screenshot
// button for the level screenshot tool.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class UIGameScenePresenter;

class UIGameSceneModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<UIGameSceneModel>& t);

    static constexpr int _constMenuSceneIndex = 1;

    // No level chosen any more, then the menu scene behind the loading canvas.
    void EnterScene();
    void EnableOrDisableTakeScreenshotButton(bool isEnablingAnOption);

private:
    Ref<UIGameScenePresenter> _uiGameScenePresenter;
};

}  // namespace hl
