#pragma once
// The won screen (the photo of the level, the celebrating pet, Home and Next), the confetti, and
// the switch that makes the in-game interface unpressable once the round has ended.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hl {

class Animator;
class ProportionFitter;
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
class Texture;

class GameWonLostPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<GameWonLostPresenter>& t);

    static constexpr int _constMenuSceneIndex = 1;
    static constexpr int _constGameSceneIndex = 2;

    // Pops the won screen in, its ribbon titled with the level just won.
    void ShowGameWonUI();
    // "Level 3 complete!"
    static std::string WonTitle(int levelNumber);
    void PlayParticleEffect();
    // The in-game interface responds to touches exactly while the game runs.
    void EnableDisableCanvasGroup(bool isGameRunning);
    // The photo, kept at its proportions and shown at its own size.
    void UpdateUIMaskMaterialTexture(std::shared_ptr<Texture> texture2D, float aspectRatio);
    // The celebrating pet plays the controller; its picture takes its own size at the end of
    // the frame, once the new sprite is shown.
    void UpdateCharacterOnUI(AnimatorControllerPtr animatorController);
    // For the level screenshot tool.
    void EnableDisableGameUICanvas(bool isScreenshotTaken);
    void EnableDisableConfetti(bool isScreenshotTaken);
    void DisableHintCanvas();

    void OnHomeButtonClicked();
    void OnNextButtonClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine SetCharacterNativeSizeAtEndOfFrame();

    Ref<GameObject> _gameWonCanvas;
    Ref<GameObject> _hintCanvas;
    Ref<ProportionFitter> _drawnImageFitter;
    Ref<RectTransform> _backgroundImageRect;
    Ref<Button> _homeButton;
    Ref<Button> _nextButton;
    Ref<CanvasGroup> _uiCanvasGroup;
    Ref<CanvasGroup> _inGameScreenGroup;  // found at Start: the in-game screen's own canvas
    Ref<RawImage> _drawnImage;
    Ref<Image> _characterImage;
    Ref<Animator> _characterImageAnimator;
    Ref<ParticleSystem> _gameWonConfetti;
    Ref<Text> _wonTitleText;  // the ribbon's words, written by the game (the art has none)
    Transient<std::uint64_t> _homeListener, _nextListener;
};

}  // namespace hl
