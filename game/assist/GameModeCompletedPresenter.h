/*
 * A caller hands over the celebrating animation and the panel does the rest: it names the current
 * mode, appears after a delay and closes on OK. The parts it works on are references that may be
 * unset, and the accessors then return null.
 */
#pragma once
// The mode-completed panel: the congratulation text, the celebrating pet and the OK button.
#include "engine/anim/Animator.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {

class GameModeCompletedPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<GameModeCompletedPresenter>& t);

    static constexpr float _constOpenDelay = 0.25f;  // real seconds

    // The controller may be null when the skin has no animation; the panel opens all the same.
    void OpenGameModeCompletedCanvas(AnimatorControllerPtr animatorController);
    void OnCloseButtonClicked();
    void CloseGameModeCompletedCanvas();

    GameObject* canvas() const { return _gameModeCompletedCanvas.Get(); }
    Text* middleText() const { return _middleText.Get(); }
    Animator* characterAnimator() const { return _characterAnimator.Get(); }
    Button* okButton() const { return _okButton.Get(); }

private:
    Routine WaitAndOpenMenu();

    Ref<GameObject> _gameModeCompletedCanvas;
    Ref<RectTransform> _backgroundRect;
    Ref<Text> _middleText;
    Ref<Button> _okButton;
    Ref<Animator> _characterAnimator;
    // Set once the OK button has its listener, and kept through closing and reopening.
    Transient<bool> _isOkConnected;
};

}  // namespace hl
