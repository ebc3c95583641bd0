#pragma once
// Start-up reset of the mode menu: every time the menu scene starts, no level is chosen, so a
// mode picked here opens its stored current level.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class UIMenuScenePresenter;

class UIMenuSceneModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<UIMenuSceneModel>& t);

    void Start() override;

private:
    Ref<UIMenuScenePresenter> _uiMenuScenePresenter;
};

}  // namespace hl
