#pragma once
// The skip button of the game screen.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace hl {

class SkipSystemModel;

class SkipSystemPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<SkipSystemPresenter>& t);

    // The skip button; also what the need-help prompt's skip choice does.
    void OnSkipLevelButtonClicked();
    Button* skipLevelButton() const { return _skipLevelButton.Get(); }

    void Awake() override;

private:
    Ref<SkipSystemModel> _skipSystemModel;
    Ref<Button> _skipLevelButton;
};

}  // namespace hl
