/*
 * Opening fills the panel first, with the pet's animation and the text, and then starts a routine
 * that brings it in after a short delay. The OK button leads to the closing method, which plays
 * the matching animation out. Both animations work on the same background and canvas, and the
 * listener for the button is attached on the first opening.
 */
#include "game/assist/GameModeCompletedPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuAnimationManager.h"

namespace hl {

HL_REGISTER_COMPONENT(GameModeCompletedPresenter);

void GameModeCompletedPresenter::Reflect(TypeBuilder<GameModeCompletedPresenter>& t) {
    t.Field("_gameModeCompletedCanvas", &GameModeCompletedPresenter::_gameModeCompletedCanvas)
        .Field("_backgroundRect", &GameModeCompletedPresenter::_backgroundRect)
        .Field("_middleText", &GameModeCompletedPresenter::_middleText)
        .Field("_okButton", &GameModeCompletedPresenter::_okButton)
        .Field("_characterAnimator", &GameModeCompletedPresenter::_characterAnimator)
        .Method("CloseGameModeCompletedCanvas", &GameModeCompletedPresenter::CloseGameModeCompletedCanvas);
}

void GameModeCompletedPresenter::OpenGameModeCompletedCanvas(AnimatorControllerPtr animatorController) {
    // The flag keeps a second opening from adding a second listener, which would run the closing
    // animation twice for one click.
    if (Button* ok = _okButton.Get(); ok && !_isOkConnected.value) {
        ok->onClick().AddListener([this] { OnCloseButtonClicked(); });
        _isOkConnected = true;
    }
    if (Animator* pet = _characterAnimator.Get()) pet->SetRuntimeAnimatorController(std::move(animatorController));
    GameManager* gm = GameManager::Instance();
    // The enum's value is the index into its names. Without a game manager the name stays empty
    // and the text is shown without it.
    std::string mode = gm ? EnumNames<GameMode>::names[static_cast<int>(gm->GameMode())] : "";
    if (Text* text = _middleText.Get()) text->SetText("You completed " + mode + " mode");
    StartRoutine(WaitAndOpenMenu());
}

Routine GameModeCompletedPresenter::WaitAndOpenMenu() {
    // Waits in real time, so the panel also comes in while game time is stopped.
    co_await WaitForSecondsRealtime{_constOpenDelay};
    MenuAnimationManager::AnimateGameMenuIn(_backgroundRect.Get(), _gameModeCompletedCanvas.Get());
}

void GameModeCompletedPresenter::OnCloseButtonClicked() { CloseGameModeCompletedCanvas(); }

void GameModeCompletedPresenter::CloseGameModeCompletedCanvas() {
    MenuAnimationManager::AnimateGameMenuOut(_backgroundRect.Get(), _gameModeCompletedCanvas.Get());
}

}  // namespace hl
