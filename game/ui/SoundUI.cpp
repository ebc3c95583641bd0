/*
 * Slides two mute buttons in and out when the settings button is pressed, and pauses the game
 * while they are out. _isInside flips with each press and decides both the slide's target and
 * whether to pause or resume; the game state found when pausing is kept for the matching resume.
 * Mute presses go to the sound manager, and the icons are then redrawn from the audio sources
 * themselves, so no second copy of the mute state is held here.
 */
#include "game/ui/SoundUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/drawing/InputManager.h"
#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(SoundUI);

namespace {

// [1] while the player plays, [0] while it is muted.
void ShowSwitch(Image* image, const std::vector<SpritePtr>& sprites, const AudioSource* source) {
    // Both sprites must exist before either is chosen; otherwise the image keeps what it shows.
    if (!image || !source || sprites.size() < 2) return;
    image->SetSprite(source->mute() ? sprites[0] : sprites[1]);
}

}  // namespace

void SoundUI::Reflect(TypeBuilder<SoundUI>& t) {
    t.Field("_inputManager", &SoundUI::_inputManager)
        .Field("_settingsButtons", &SoundUI::_settingsButtons)
        .Field("_musicMuteButton", &SoundUI::_musicMuteButton)
        .Field("_sfxMuteButton", &SoundUI::_sfxMuteButton)
        .Field("_musicImage", &SoundUI::_musicImage)
        .Field("_sfxImage", &SoundUI::_sfxImage)
        .Field("_arrayOfSfxSprites", &SoundUI::_arrayOfSfxSprites)
        .Field("_arrayOfMusicSprites", &SoundUI::_arrayOfMusicSprites)
        .Field("_backgroundImage", &SoundUI::_backgroundImage);
}

void SoundUI::Awake() {
    if (Image* image = _musicImage.Get()) _musicRect.Reset(image->rectTransform());
    if (Image* image = _sfxImage.Get()) _sfxRect.Reset(image->rectTransform());
    // The returned handle is kept so that OnDestroy can remove exactly this listener; the other
    // two buttons work the same way.
    if (Button* b = _sfxMuteButton.Get())
        _sfxListener = b->onClick().AddListener(this, [this] { OnSfxMuteButtonClicked(); });
    if (Button* b = _musicMuteButton.Get())
        _musicListener = b->onClick().AddListener(this, [this] { OnMusicMuteButtonClicked(); });
    if (Button* b = _settingsButtons.Get())
        _settingsListener = b->onClick().AddListener(this, [this] { OnSettingsButtonClicked(); });
}

void SoundUI::Start() {
    // The icons wait for Start because the sound manager restores its mute switches in Awake, and
    // drawing them earlier could show the wrong state.
    UpdateButtonsOnUI();
}

void SoundUI::OnDestroy() {
    if (Button* b = _sfxMuteButton.Get()) b->onClick().RemoveListener(_sfxListener);
    if (Button* b = _musicMuteButton.Get()) b->onClick().RemoveListener(_musicListener);
    if (Button* b = _settingsButtons.Get()) b->onClick().RemoveListener(_settingsListener);
    if (_slideSequence.value) _slideSequence.value->Kill();
}

InputManager* SoundUI::FindInputManager() {
    // The drawing input lives in the world part of the game scene, another content file.
    if (!_inputManager) _inputManager.Reset(FindObjectOfType<InputManager>());
    // A search that finds nothing leaves the reference empty, so the next press searches again and
    // callers must accept null.
    return _inputManager.Get();
}

void SoundUI::UpdateButtonsOnUI() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    ShowSwitch(_sfxImage.Get(), _arrayOfSfxSprites, sound->SfxAudioSource());
    ShowSwitch(_musicImage.Get(), _arrayOfMusicSprites, sound->MusicAudioSource());
}

void SoundUI::OnSfxMuteButtonClicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteUnmuteAudioSource(true);
    UpdateButtonsOnUI();
}

void SoundUI::OnMusicMuteButtonClicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteUnmuteAudioSource(false);
    UpdateButtonsOnUI();
}

void SoundUI::OnSettingsButtonClicked() {
    if (Image* backdrop = _backgroundImage.Get()) {
        GameObject* object = backdrop->gameObject();
        object->SetActive(!object->activeSelf());
    }
    // The button stays locked until the slide completes, since a press in between would flip
    // _isInside and start a second slide against the first.
    if (Button* b = _settingsButtons.Get()) b->SetInteractable(false);

    // _isInside still holds the state before this press, so by default the first press slides to 0
    // and the next one back to 160.
    float target = _isInside ? _xOutside : _xInside;
    SequencePtr slide = Sequence::Create();
    if (RectTransform* rect = _musicRect.Get())
        slide->Insert(0, DOAnchorPosX(rect, target, _constSlideDuration));
    // The effects button starts 0.25 s after the music button and takes 0.5 s, so the whole slide,
    // and with it the lock, lasts 0.75 s.
    if (RectTransform* rect = _sfxRect.Get())
        slide->Insert(_constSfxSlideStart, DOAnchorPosX(rect, target, _constSlideDuration));
    slide->SetEase(Ease::OutBack);
    // On scaled time the pause below would freeze the slide, and its completion would not unlock
    // the settings button.
    slide->SetUpdate(true);
    Ref<Button> settings = _settingsButtons;
    slide->OnComplete([settings] {
        if (Button* b = settings.Get()) b->SetInteractable(true);
    });
    _slideSequence = slide;

    _isInside = !_isInside;

    GameManager* gm = GameManager::Instance();
    InputManager* input = FindInputManager();
    if (_isInside) {
        if (input) input->DisableTouchControls();
        if (gm) {
            gm->StopTimeScale();
            // The state must be read before Paused replaces it, or the resume would restore
            // Paused.
            _previousGameState = gm->GameState();
            gm->SetGameState(GameState::Paused);
        }
    } else {
        if (gm) {
            gm->SetGameState(_previousGameState);
            gm->ResumeTimeScale();
        }
        // Touch stays disabled when the restored state is Running. If there was no game manager,
        // _previousGameState is still Idle and touch comes back.
        if (input && _previousGameState != GameState::Running) input->EnableTouchControls();
    }
}

}  // namespace hl
