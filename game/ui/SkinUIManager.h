#pragma once
// The skins panel of the menu: shelves of skin buttons (button i chooses Skin i) that slide in
// one after another when the panel becomes active, a tick on the chosen skin, and a back button
// that slides the shelves out in reverse order and deactivates the panel. Buttons can be
// pressed only once the last shelf has arrived. Choosing is immediate: the home screen behind
// the panel follows at once.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class SkinUIManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<SkinUIManager>& t);

    static constexpr float _constOutsideX = -2000;
    static constexpr float _constTitleUpY = 300;
    static constexpr float _constTitleDownY = -30;
    static constexpr float _constShelfStagger = 0.15f;
    static constexpr float _constShelfDuration = 0.5f;
    static constexpr float _constTitleDuration = 0.75f;

    // Moves the tick onto the button and makes that skin the chosen one.
    void SelectSkin(int buttonNumber);
    void OnBackButtonClicked();

    CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }
    GameObject* tickImageObject() const { return _tickImageObject.Get(); }
    const std::vector<Ref<Button>>& arrayOfSkinButtons() const { return _arrayOfSkinButtons; }
    const std::vector<Ref<RectTransform>>& arrayOfGrassShelfs() const { return _arrayOfGrassShelfs; }

    void Awake() override;
    void OnEnable() override;

private:
    void AnimateTheShelfsIn();
    void AnimateTheShelfsOut();
    void AnimateBackAndSkinObjects(float yPosition);
    void SetInteractable(bool isInteractable);
    // One sequence of staggered shelf slides, in the given order.
    SequencePtr SlideShelves(const std::vector<RectTransform*>& shelves, float x, Ease ease);

    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _backParentRect;
    Ref<RectTransform> _skinTextRect;
    Ref<GameObject> _tickImageObject;
    Ref<Button> _backButton;
    std::vector<Ref<RectTransform>> _arrayOfGrassShelfs;
    std::vector<Ref<Button>> _arrayOfSkinButtons;
    Transient<SequencePtr> _shelfSequence;
};

}  // namespace hl
