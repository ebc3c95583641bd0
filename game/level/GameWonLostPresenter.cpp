/*
 * Carries out the visible side of the round's end as GameWonLostModel directs it. A win first
 * blocks the in-game interface and starts the confetti; after the model's delay the title is
 * filled, the won canvas is animated in and the pet gets its animator. The photo arrives earlier,
 * while the won screen is still to come. From there the home and next buttons lead to another
 * scene through the game manager.
 */
#include "game/level/GameWonLostPresenter.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/ProportionFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystemModel.h"
#include "game/ui/MenuAnimationManager.h"
#include "game/ui/UIGameScenePresenter.h"

namespace hl {

HL_REGISTER_COMPONENT(GameWonLostPresenter);

void GameWonLostPresenter::Reflect(TypeBuilder<GameWonLostPresenter>& t) {
    t.Field("_gameWonCanvas", &GameWonLostPresenter::_gameWonCanvas)
        .Field("_hintCanvas", &GameWonLostPresenter::_hintCanvas)
        .Field("_drawnImageFitter", &GameWonLostPresenter::_drawnImageFitter)
        .Field("_backgroundImageRect", &GameWonLostPresenter::_backgroundImageRect)
        .Field("_homeButton", &GameWonLostPresenter::_homeButton)
        .Field("_nextButton", &GameWonLostPresenter::_nextButton)
        .Field("_uiCanvasGroup", &GameWonLostPresenter::_uiCanvasGroup)
        .Field("_drawnImage", &GameWonLostPresenter::_drawnImage)
        .Field("_characterImage", &GameWonLostPresenter::_characterImage)
        .Field("_characterImageAnimator", &GameWonLostPresenter::_characterImageAnimator)
        .Field("_gameWonConfetti", &GameWonLostPresenter::_gameWonConfetti)
        .Field("_wonTitleText", &GameWonLostPresenter::_wonTitleText);
}

void GameWonLostPresenter::Awake() {
    // The returned handles are kept because OnDestroy needs them to remove exactly these
    // listeners, which hold this object.
    if (Button* b = _homeButton.Get())
        _homeListener = b->onClick().AddListener(this, [this] { OnHomeButtonClicked(); });
    if (Button* b = _nextButton.Get())
        _nextListener = b->onClick().AddListener(this, [this] { OnNextButtonClicked(); });
}

// The group is searched from the screen's object upwards. Without such a screen the reference
// stays empty, and the methods below act on the round's canvas alone.
void GameWonLostPresenter::Start() {
    // The in-game interface spans two scene files: the round's canvas (restart, settings) and the
    // in-game screen's (back, menu). Both answer to the round's end.
    if (UIGameScenePresenter* screen = FindObjectOfType<UIGameScenePresenter>())
        _inGameScreenGroup.Reset(screen->gameObject()->GetComponentInParent<CanvasGroup>());
}

void GameWonLostPresenter::OnDestroy() {
    if (Button* b = _homeButton.Get()) b->onClick().RemoveListener(_homeListener);
    if (Button* b = _nextButton.Get()) b->onClick().RemoveListener(_nextListener);
}

std::string GameWonLostPresenter::WonTitle(int levelNumber) {
    // Level 12 gives "Level 12 complete!".
    return "Level " + std::to_string(levelNumber) + " complete!";
}

void GameWonLostPresenter::ShowGameWonUI() {
    // The win sequence has already called IncrementAndSaveCurrentLevel by now, so the title asks
    // for the number of the spawned level instead. If the level system is missing, the text stays
    // as it was and the canvas still comes in.
    if (Text* title = _wonTitleText.Get())
        if (LevelSystemModel* levels = FindObjectOfType<LevelSystemModel>())
            title->SetText(WonTitle(levels->SpawnedLevelNumber()));
    MenuAnimationManager::AnimateGameMenuIn(_backgroundImageRect.Get(), _gameWonCanvas.Get());
}

void GameWonLostPresenter::PlayParticleEffect() {
    ParticleSystem* confetti = _gameWonConfetti.Get();
    if (!confetti) return;
    // The object may be switched off, as EnableDisableConfetti can do, so it is activated before
    // it plays.
    confetti->gameObject()->SetActive(true);
    confetti->Play();
}

// False stops both canvases from taking input but leaves them visible; EnableDisableGameUICanvas
// is the one that hides them.
void GameWonLostPresenter::EnableDisableCanvasGroup(bool isGameRunning) {
    if (CanvasGroup* group = _uiCanvasGroup.Get()) group->SetInteractable(isGameRunning);
    if (CanvasGroup* group = _inGameScreenGroup.Get()) group->SetInteractable(isGameRunning);
}

void GameWonLostPresenter::UpdateUIMaskMaterialTexture(std::shared_ptr<Texture> texture2D,
                                                       float aspectRatio) {
    if (ProportionFitter* fitter = _drawnImageFitter.Get()) fitter->SetAspectRatio(aspectRatio);
    if (RawImage* image = _drawnImage.Get()) {
        // The texture must be set before SetNativeSize, which takes its size from the texture in
        // place. The pointer is moved, so texture2D is empty after this line.
        image->SetTexture(std::move(texture2D));
        image->SetNativeSize();
    }
}

// The controller may be null when the chosen skin has no celebrating animation; it is passed on as
// it is, and the resize still follows.
void GameWonLostPresenter::UpdateCharacterOnUI(AnimatorControllerPtr animatorController) {
    if (Animator* animator = _characterImageAnimator.Get())
        animator->SetRuntimeAnimatorController(std::move(animatorController));
    StartRoutine(SetCharacterNativeSizeAtEndOfFrame());
}

Routine GameWonLostPresenter::SetCharacterNativeSizeAtEndOfFrame() {
    // Waiting until the end of the frame means that a sprite the new controller sets during this
    // frame is the one measured. An immediate resize could take the size of the previous sprite.
    co_await WaitForEndOfFrame{};
    if (Image* image = _characterImage.Get()) image->SetNativeSize();
}

// True shows both canvases and false hides them, so a caller passes false before a screenshot and
// true after it. The whole object is switched, not just its input.
void GameWonLostPresenter::EnableDisableGameUICanvas(bool isScreenshotTaken) {
    if (CanvasGroup* group = _uiCanvasGroup.Get())
        group->gameObject()->SetActive(isScreenshotTaken);
    if (CanvasGroup* group = _inGameScreenGroup.Get())
        group->gameObject()->SetActive(isScreenshotTaken);
}

// This switches the object alone; starting the particles is left to PlayParticleEffect.
void GameWonLostPresenter::EnableDisableConfetti(bool isScreenshotTaken) {
    if (ParticleSystem* confetti = _gameWonConfetti.Get())
        confetti->gameObject()->SetActive(isScreenshotTaken);
}

// One way: nothing in this class switches the hint canvas on again.
void GameWonLostPresenter::DisableHintCanvas() {
    if (GameObject* hint = _hintCanvas.Get()) hint->SetActive(false);
}

void GameWonLostPresenter::OnHomeButtonClicked() {
    if (GameManager* gm = GameManager::Instance()) gm->EnterSceneAsync(_constMenuSceneIndex);
}

void GameWonLostPresenter::OnNextButtonClicked() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Both branches enter the same game scene. A completed game mode goes through the asynchronous
    // entry, as the home button does, and otherwise the direct one is used.
    if (gm->IsGameModeCompleted())
        gm->EnterSceneAsync(_constGameSceneIndex);
    else
        gm->EnterScene(_constGameSceneIndex);
}

}  // namespace hl
