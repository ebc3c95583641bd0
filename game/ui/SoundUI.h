#pragma once
// The settings control of a screen: a settings button that slides out two mute buttons (music
// and sound effects) and pauses the game while they are out; pressed again, it slides them back
// and restores the game. The slide runs on real time, since the game's time is stopped.
#include <cstdint>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/core/GameTypes.h"

namespace hl {

class Button;
class Image;
class InputManager;
class RectTransform;

class SoundUI : public Behaviour {
public:
    static void Reflect(TypeBuilder<SoundUI>& t);

    static constexpr float _constSlideDuration = 0.5f;
    static constexpr float _constSfxSlideStart = 0.25f;

    // Each mute button shows [1] while its player plays, [0] while it is muted.
    void UpdateButtonsOnUI();
    void OnSfxMuteButtonClicked();
    void OnMusicMuteButtonClicked();
    void OnSettingsButtonClicked();

    bool IsInside() const { return _isInside; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    InputManager* FindInputManager();

    Ref<InputManager> _inputManager;
    Ref<Button> _settingsButtons;
    Ref<Button> _musicMuteButton;
    Ref<Button> _sfxMuteButton;
    Ref<Image> _musicImage;
    Ref<Image> _sfxImage;
    std::vector<SpritePtr> _arrayOfSfxSprites;
    std::vector<SpritePtr> _arrayOfMusicSprites;
    Ref<Image> _backgroundImage;
    Ref<RectTransform> _musicRect;
    Ref<RectTransform> _sfxRect;
    float _xOutside = 160;
    float _xInside = 0;
    bool _isInside = false;
    GameState _previousGameState = GameState::Idle;
    Transient<TweenPtr> _slideSequence;
    Transient<std::uint64_t> _sfxListener, _musicListener, _settingsListener;
};

}  // namespace hl
