/*
 * Runs the skins panel from activation to closing. Each activation puts the tick on the current
 * skin, moves shelves and titles to their start positions and slides them in. Input is locked
 * during both slides: the end of the opening one unlocks it, and the end of the closing one
 * deactivates the object, so the next activation begins again in OnEnable. Both shelf slides share
 * one sequence slot, through which a new slide stops an earlier one.
 */
#include "game/ui/SkinUIManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/ui/SkinManager.h"

namespace hl {

void SkinUIManager::Reflect(TypeBuilder<SkinUIManager>& t) {
    t.Field("_canvasGroup", &SkinUIManager::_canvasGroup)
        .Field("_backParentRect", &SkinUIManager::_backParentRect)
        .Field("_skinTextRect", &SkinUIManager::_skinTextRect)
        .Field("_tickImageObject", &SkinUIManager::_tickImageObject)
        .Field("_backButton", &SkinUIManager::_backButton)
        .Field("_arrayOfGrassShelfs", &SkinUIManager::_arrayOfGrassShelfs)
        .Field("_arrayOfSkinButtons", &SkinUIManager::_arrayOfSkinButtons);
}

void SkinUIManager::Awake() {
    if (Button* back = _backButton.Get()) back->onClick().AddListener([this] { OnBackButtonClicked(); });
    // The listener captures i by value, so each button keeps its own index, which is also its skin
    // number.
    for (int i = 0; i < static_cast<int>(_arrayOfSkinButtons.size()); ++i)
        if (Button* button = _arrayOfSkinButtons[i].Get())
            button->onClick().AddListener([this, i] { SelectSkin(i); });
}

void SkinUIManager::OnEnable() {
    for (const Ref<Button>& button : _arrayOfSkinButtons)
        if (Button* b = button.Get()) b->gameObject()->SetActive(true);
    SkinManager* skins = SkinManager::Instance();
    // This takes the same path as a press, so opening the panel raises OnSkinChanged although the
    // skin stays the same. Without a manager the tick goes to button 0.
    SelectSkin(skins ? skins->GetSkinNumber() : 0);
    SetInteractable(false);
    for (const Ref<RectTransform>& shelf : _arrayOfGrassShelfs) {
        if (RectTransform* rect = shelf.Get()) {
            // The kill comes first, since a tween still running would overwrite the start position
            // set next.
            Tweens::Kill(rect);
            rect->SetAnchoredPosition({_constOutsideX, rect->anchoredPosition().y});
        }
    }
    for (RectTransform* rect : {_backParentRect.Get(), _skinTextRect.Get()}) {
        if (!rect) continue;
        Tweens::Kill(rect);
        rect->SetAnchoredPosition({rect->anchoredPosition().x, _constTitleUpY});
    }
    AnimateTheShelfsIn();
    AnimateBackAndSkinObjects(_constTitleDownY);
}

void SkinUIManager::SelectSkin(int buttonNumber) {
    // A number without a button is logged and changes neither the tick nor the stored choice.
    if (buttonNumber < 0 || buttonNumber >= static_cast<int>(_arrayOfSkinButtons.size()) ||
        !_arrayOfSkinButtons[buttonNumber]) {
        Log::Error("skins panel: no button for skin " + std::to_string(buttonNumber));
        return;
    }
    if (GameObject* tick = _tickImageObject.Get()) {
        Transform* t = tick->transform();
        // One tick object moves between the buttons, so no two skins can be marked at once. Its
        // scale and position are reset so that it sits the same way on each button.
        t->SetParent(_arrayOfSkinButtons[buttonNumber]->transform(), false);
        t->SetLocalScale(Vec3{1, 1, 1});
        if (RectTransform* rect = tick->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    if (SkinManager* skins = SkinManager::Instance()) skins->SaveCharacterNumber(buttonNumber);
}

void SkinUIManager::OnBackButtonClicked() {
    SetInteractable(false);
    AnimateTheShelfsOut();
    AnimateBackAndSkinObjects(_constTitleUpY);
}

void SkinUIManager::SetInteractable(bool isInteractable) {
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(isInteractable);
}

SequencePtr SkinUIManager::SlideShelves(const std::vector<RectTransform*>& shelves, float x,
                                        Ease ease) {
    // A slide still running gives way (back pressed during the opening cannot happen, as the
    // panel is not interactive then, but a reopening may come during a closing).
    if (SequencePtr running = _shelfSequence.value) running->Kill();
    SequencePtr sequence = Sequence::Create();
    float at = 0;
    for (RectTransform* shelf : shelves) {
        if (shelf) sequence->Insert(at, DOAnchorPosX(shelf, x, _constShelfDuration)->SetEase(ease));
        // The start time advances for an empty slot too, so a missing shelf leaves a gap in the
        // rhythm. Four shelves start at 0, 0.15, 0.3 and 0.45 s, and the last one arrives at 0.95
        // s.
        at += _constShelfStagger;
    }
    sequence->SetLink(gameObject()->Life());
    _shelfSequence = sequence;
    return sequence;
}

void SkinUIManager::AnimateTheShelfsIn() {
    std::vector<RectTransform*> shelves;
    for (const Ref<RectTransform>& shelf : _arrayOfGrassShelfs) shelves.push_back(shelf.Get());
    // The callback checks a Ref instead of using this directly, as the panel may be gone when the
    // slide ends.
    Ref<SkinUIManager> self(this);
    SlideShelves(shelves, 0, Ease::OutBack)->OnComplete([self] {
        if (SkinUIManager* panel = self.Get()) panel->SetInteractable(true);
    });
}

void SkinUIManager::AnimateTheShelfsOut() {
    std::vector<RectTransform*> shelves;
    // Walking backwards makes the last shelf to arrive the first to leave: three shelves go in the
    // order 2, 1, 0.
    for (auto it = _arrayOfGrassShelfs.rbegin(); it != _arrayOfGrassShelfs.rend(); ++it)
        shelves.push_back(it->Get());
    Ref<GameObject> panel(gameObject());
    SlideShelves(shelves, _constOutsideX, Ease::InBack)->OnComplete([panel] {
        if (GameObject* p = panel.Get()) p->SetActive(false);
    });
}

void SkinUIManager::AnimateBackAndSkinObjects(float yPosition) {
    // These tweens stand outside the shelf sequence, so unlocking and hiding the panel wait for
    // the shelves alone.
    for (RectTransform* rect : {_backParentRect.Get(), _skinTextRect.Get()})
        if (rect) DOAnchorPosY(rect, yPosition, _constTitleDuration);
}

HL_REGISTER_COMPONENT(SkinUIManager);

}  // namespace hl
