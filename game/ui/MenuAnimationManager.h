#pragma once
// The pop-in and pop-out of every dialog panel (hint, need-help, mode completed, won and lost,
// rate-us). Both motions run on real time, so a dialog opened while the game is paused (time
// scale 0) still animates.
//
//   MenuAnimationManager::AnimateGameMenuIn(_backgroundImageRect.Get(), _gameWonCanvas.Get());
//
// The background rectangle is the panel's card that scales; the panel object is what is shown
// and hidden (usually the rectangle's canvas or an ancestor of it).
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class MenuAnimationManager {
public:
    static constexpr float _constSmallScale = 0.5f;
    static constexpr float _constFullScale = 1.0f;
    static constexpr float _constDuration = 0.125f;

    // Scale 0.5, show the panel, grow to 1 in 0.125 s (back-out). Returns the tween.
    static TweenPtr AnimateGameMenuIn(RectTransform* backgroundRect, GameObject* panel);
    // Shrink to 0.5 in 0.125 s (back-in), then hide the panel. Returns the tween.
    static TweenPtr AnimateGameMenuOut(RectTransform* backgroundRect, GameObject* panel);
};

}  // namespace hl
