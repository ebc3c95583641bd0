/*
 * Runs the end of a round as two routines started by the won and lost events. Both set the state
 * to Ended, and that state makes the handlers ignore later events. The win routine advances the
 * level, takes the photo, and then hands confetti, won screen and pet to the presenter. The loss
 * routine blocks the interface, waits and restarts the level.
 */
#include "game/level/GameWonLostModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/core/GameManager.h"
#include "game/level/GameWonLostPresenter.h"
#include "game/level/LevelSystemModel.h"
#include "game/ui/SkinManager.h"
#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(GameWonLostModel);

void GameWonLostModel::Reflect(TypeBuilder<GameWonLostModel>& t) {
    t.Field("_gameWonLostPresenter", &GameWonLostModel::_gameWonLostPresenter)
        .Field("_levelSystemModel", &GameWonLostModel::_levelSystemModel)
        .Field("_arrayOfWinningAnimators", &GameWonLostModel::_arrayOfWinningAnimators)
        .Field("_screenshotCamera", &GameWonLostModel::_screenshotCamera)
        .Field("_screenshotsCanvas", &GameWonLostModel::_screenshotsCanvas);
}

void GameWonLostModel::Awake() {
    // Both handlers hold this object, so OnDestroy must clear them.
    _subscriptions.Add(GameManager::OnGameWonDetected, [this] { GameWonDetected(); });
    _subscriptions.Add(GameManager::OnGameLostDetected, [this] { GameLostDetected(); });
}

void GameWonLostModel::Start() {
    // The camera and its canvas stay off outside RenderPhoto, which switches them on for the
    // length of one call.
    if (Camera* camera = _screenshotCamera.Get()) camera->gameObject()->SetActive(false);
    if (GameObject* canvas = _screenshotsCanvas.Get()) canvas->SetActive(false);
}

void GameWonLostModel::OnDestroy() {
    _subscriptions.Clear();
}

void GameWonLostModel::PlaySoundEffect(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(index);
}

void GameWonLostModel::GameWonDetected() {
    GameManager* gm = GameManager::Instance();
    // A round ends once: a second skip, or a win during the end sequence, is ignored.
    if (!gm || gm->GameState() == GameState::Ended) return;
    gm->IncrementConsecutiveWins();
    // The state changes to Ended inside the routine and not in this handler, so the guard above
    // depends on the routine's first step.
    StartRoutine(GameWonSequence());
    PlaySoundEffect(_constWonSoundEffect);
}

void GameWonLostModel::GameLostDetected() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameState() == GameState::Ended) return;
    gm->IncrementConsecutiveLosts();
    StartRoutine(GameLostSequence());
}

Routine GameWonLostModel::GameWonSequence() {
    GameManager* gm = GameManager::Instance();
    gm->SetGameState(GameState::Ended);
    // Done before the first wait, so the progress counts even if the scene is left during the
    // photo or the delay.
    if (LevelSystemModel* levels = _levelSystemModel.Get()) levels->IncrementAndSaveCurrentLevel();
    // The photo is complete before the confetti starts, which keeps the confetti out of the
    // picture.
    co_await TakePhoto(_screenshotCamera.Get());
    GameWonLostPresenter* presenter = _gameWonLostPresenter.Get();
    if (presenter) {
        presenter->EnableDisableCanvasGroup(false);
        presenter->PlayParticleEffect();
    }
    // The manager and the presenter are fetched again after a wait, since they may have gone in
    // the meantime.
    if ((gm = GameManager::Instance())) gm->SlowDownTimeScale();
    co_await WaitForSeconds{_constWonScreenDelay};
    if ((presenter = _gameWonLostPresenter.Get())) {
        presenter->ShowGameWonUI();
        presenter->UpdateCharacterOnUI(WinningAnimatorOfChosenSkin());
    }
}

AnimatorControllerPtr GameWonLostModel::WinningAnimatorOfChosenSkin() const {
    SkinManager* skins = SkinManager::Instance();
    // Without a skin manager the first animator is used. A negative number would become a huge
    // index here and be refused by the size test.
    auto index = static_cast<std::size_t>(skins ? skins->GetSkinNumber() : 0);
    if (index >= _arrayOfWinningAnimators.size()) {
        Log::Error("won screen: no celebrating animation for skin " + std::to_string(index));
        return nullptr;
    }
    return _arrayOfWinningAnimators[index];
}

Routine GameWonLostModel::TakePhoto(Camera* camera) {
    co_await WaitForEndOfFrame{};
    Ref<Camera> cameraRef(camera);
    if (Camera* c = cameraRef.Get()) RenderPhoto(c);
    // The win sequence awaits this routine, so this second wait also holds back the confetti.
    co_await WaitForEndOfFrame{};
}

// Switches the camera and canvas on, draws into an off-screen target, hands over the picture and
// puts everything back. There is no wait inside, so the screenshot objects are not left on between
// frames.
void GameWonLostModel::RenderPhoto(Camera* camera) {
    camera->gameObject()->SetActive(true);
    if (GameObject* canvas = _screenshotsCanvas.Get()) canvas->SetActive(true);
    // The photo frames the level exactly as the player sees it.
    if (Camera* main = Camera::main(); main && main != camera) {
        // Position and orthographic size are copied; the camera's other settings remain its own.
        camera->transform()->SetPosition(main->transform()->position());
        camera->SetOrthographicSize(main->orthographicSize());
    }

    const int w = Screen::width();
    const int h = Screen::height();
    RenderTexture target(w, h);
    camera->SetTargetTexture(&target);
    camera->Render();
    // The pixels must be read before the target is released below.
    std::shared_ptr<Texture> photo = Texture::ReadPixels(target);
    // Without a renderer (headless runs) the won screen shows an empty picture of the same shape.
    if (!photo) photo = Texture::Create(w, h);
    // The ratio is width over height: 1080 by 1920 gives 0.5625, where whole-number division would
    // give 0.
    if (GameWonLostPresenter* presenter = _gameWonLostPresenter.Get())
        presenter->UpdateUIMaskMaterialTexture(photo,
                                               static_cast<float>(w) / static_cast<float>(h));

    // The target is a local object, so the camera must let go of it before this method returns.
    // The screen is bound again before the target is released, so later drawing does not go to the
    // photo.
    camera->SetTargetTexture(nullptr);
    RenderSystem::BindScreenTarget();
    target.Release();
    if (GameObject* canvas = _screenshotsCanvas.Get()) canvas->SetActive(false);
    camera->gameObject()->SetActive(false);
}

Routine GameWonLostModel::GameLostSequence() {
    GameManager* gm = GameManager::Instance();
    gm->SetGameState(GameState::Ended);
    // Blocked before the delay, so the buttons of these canvases do not respond while the restart
    // is pending.
    if (GameWonLostPresenter* presenter = _gameWonLostPresenter.Get())
        presenter->EnableDisableCanvasGroup(false);
    gm->SlowDownTimeScale();
    PlaySoundEffect(_constLostSoundEffect);
    co_await WaitForSeconds{_constRestartDelay};
    // The reference is read after the wait, so a level system that has gone by then is skipped.
    if (LevelSystemModel* levels = _levelSystemModel.Get()) levels->RestartCurrentLevel();
}

}  // namespace hl
