/*
 * Connects the skip button to the skip model; the button's click and a direct call to
 * OnSkipLevelButtonClicked take the same path to TriggerSkip.
 */
#include "game/assist/SkipSystemPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/assist/SkipSystemModel.h"

namespace hl {

HL_REGISTER_COMPONENT(SkipSystemPresenter);

void SkipSystemPresenter::Reflect(TypeBuilder<SkipSystemPresenter>& t) {
    t.Field("_skipSystemModel", &SkipSystemPresenter::_skipSystemModel)
        .Field("_skipLevelButton", &SkipSystemPresenter::_skipLevelButton);
}

void SkipSystemPresenter::Awake() {
    // Without a button only the click is missing; OnSkipLevelButtonClicked can still be called
    // directly.
    if (Button* button = _skipLevelButton.Get()) {
        button->onClick().AddListener([this] { OnSkipLevelButtonClicked(); });
        button->gameObject()->SetActive(true);
    }
}

void SkipSystemPresenter::OnSkipLevelButtonClicked() {
    if (SkipSystemModel* model = _skipSystemModel.Get()) model->TriggerSkip();
}

}  // namespace hl
