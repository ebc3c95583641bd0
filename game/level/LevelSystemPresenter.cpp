/*
 * Turns button clicks into calls on the level model and writes the level number it receives into
 * two labels. Awake attaches a listener to each button that is set and keeps the returned ids,
 * which OnDestroy uses to detach them. The model calls back through UpdateLevelTextOnUI once a
 * level is settled, so the two components refer to each other.
 */
#include "game/level/LevelSystemPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelSystemModel.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelSystemPresenter);

void LevelSystemPresenter::Reflect(TypeBuilder<LevelSystemPresenter>& t) {
    t.Field("_levelSystemModel", &LevelSystemPresenter::_levelSystemModel)
        .Field("_restartLevelButton", &LevelSystemPresenter::_restartLevelButton)
        .Field("_tempNextLevelButton", &LevelSystemPresenter::_tempNextLevelButton)
        .Field("_tempPreviousLevelButton", &LevelSystemPresenter::_tempPreviousLevelButton)
        .Field("_levelText", &LevelSystemPresenter::_levelText)
        .Field("_tempLevelText", &LevelSystemPresenter::_tempLevelText);
}

void LevelSystemPresenter::Awake() {
    // The model is looked up at the click, not here, so Awake does not depend on it being ready,
    // and a click without a model does nothing.
    _nextLevelAction = [this] {
        if (LevelSystemModel* model = _levelSystemModel.Get()) model->SkipLevel();
    };
    _previousLevelAction = [this] {
        if (LevelSystemModel* model = _levelSystemModel.Get()) model->DecrementLevel();
    };
    if (Button* b = _restartLevelButton.Get())
        _restartListener = b->onClick().AddListener(this, [this] {
            if (LevelSystemModel* model = _levelSystemModel.Get()) model->RestartCurrentLevel();
        });
    if (Button* b = _tempNextLevelButton.Get())
        _nextListener = b->onClick().AddListener(this, _nextLevelAction.value);
    if (Button* b = _tempPreviousLevelButton.Get())
        _previousListener = b->onClick().AddListener(this, _previousLevelAction.value);
}

// Takes off the listeners by their ids, because they capture this object and a button that
// outlives it would call into it. Each button is looked up again, as it may already be gone.
void LevelSystemPresenter::OnDestroy() {
    if (Button* b = _restartLevelButton.Get()) b->onClick().RemoveListener(_restartListener);
    if (Button* b = _tempNextLevelButton.Get()) b->onClick().RemoveListener(_nextListener);
    if (Button* b = _tempPreviousLevelButton.Get()) b->onClick().RemoveListener(_previousListener);
}

void LevelSystemPresenter::UpdateLevelTextOnUI(int level) {
    const std::string number = std::to_string(level);
    if (Text* text = _tempLevelText.Get()) text->SetText("Level: " + number);
    if (Text* text = _levelText.Get()) text->SetText("Lvl. " + number);
}

}  // namespace hl
