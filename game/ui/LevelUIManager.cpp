/*
 * Builds the level list anew at each activation and tears it down at deactivation. OnEnable picks
 * the mode's level data, starts the slide-in and starts a routine that spawns the buttons; the two
 * run side by side, and whichever ends first makes the panel pressable. A level press stores the
 * level in the game manager and enters the game scene, while back slides the list out and then
 * deactivates the panel. _isClosing keeps a routine or tween that ends late from making the panel
 * pressable again.
 */
#include "game/ui/LevelUIManager.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/LevelProgress.h"
#include "game/ui/LevelButton.h"

namespace hl {

void LevelUIManager::Reflect(TypeBuilder<LevelUIManager>& t) {
    t.Field("_completedLevelButton", &LevelUIManager::_completedLevelButton)
        .Field("_currentLevelButton", &LevelUIManager::_currentLevelButton)
        .Field("_lockedLevelButton", &LevelUIManager::_lockedLevelButton)
        .Field("_levelContentRect", &LevelUIManager::_levelContentRect)
        .Field("_backParentRect", &LevelUIManager::_backParentRect)
        .Field("_levelTextRect", &LevelUIManager::_levelTextRect)
        .Field("_backButton", &LevelUIManager::_backButton)
        .Field("_canvasGroup", &LevelUIManager::_canvasGroup)
        .Field("_emptyListNote", &LevelUIManager::_emptyListNote);
}

// Wired here and not in OnEnable, which runs at each opening and would add another listener every
// time.
void LevelUIManager::Awake() {
    if (Button* back = _backButton.Get()) back->onClick().AddListener([this] { OnBackButtonClicked(); });
}

// The order matters: _isClosing is cleared before anything may make the panel pressable, and the
// theme is set before LoadLevel and LevelCount, which both read it.
void LevelUIManager::OnEnable() {
    _waitForRealtimeSeconds = WaitForSecondsRealtime(_constSpawnInterval);
    _isClosing = false;
    SetInteractable(false);
    ResetLevels();
    GameManager* gm = GameManager::Instance();
    _levelThemeData = gm ? gm->ActivatedGameTheme() : nullptr;
    const int currentLevel = LoadLevel();
    if (GameObject* note = _emptyListNote.Get()) note->SetActive(LevelCount() == 0);
    AnimateLevelsIn();
    StartRoutine(SpawnLevelButtons(currentLevel));
}

void LevelUIManager::OnDisable() {
    // Only the buttons go: the container stays for the next opening.
    DestroySpawnedButtons();
}

int LevelUIManager::LevelCount() const {
    // No theme counts as no levels, so the empty note shows and no button is spawned.
    return _levelThemeData ? _levelThemeData->LevelCount() : 0;
}

int LevelUIManager::LoadLevel() const {
    return LevelProgress::Load(LevelProgress::ModeIndexOf(_levelThemeData), LevelCount());
}

void LevelUIManager::ResetLevels() {
    if (RectTransform* content = _levelContentRect.Get()) {
        Vec2 p = content->anchoredPosition();
        // Only x moves to the start of the slide; y keeps its current value.
        content->SetAnchoredPosition({_constOutsideX, p.y});
    }
}

// With 5 levels and current level 3, this spawns completed buttons 1 and 2, the current button 3,
// then locked buttons 4 and 5. There is no wait after the current button, so 3 and 4 appear
// together.
Routine LevelUIManager::SpawnLevelButtons(int currentLevel) {
    const int count = LevelCount();
    // A mode without levels has nothing to enter.
    if (count > 0) {
        int n = 1;
        for (; n < currentLevel; ++n) {
            SpawnButton(_completedLevelButton.Get(), n, true);
            co_await _waitForRealtimeSeconds;
        }
        SpawnButton(_currentLevelButton.Get(), currentLevel, true);
        for (n = currentLevel + 1; n <= count; ++n) {
            SpawnButton(_lockedLevelButton.Get(), n, false);
            co_await _waitForRealtimeSeconds;
        }
    }
    // Reached for an empty list too, without any wait, so the back button can be used at once.
    SetInteractable(true);
}

void LevelUIManager::SpawnButton(GameObject* buttonTemplate, int levelIndex, bool isPressable) {
    RectTransform* content = _levelContentRect.Get();
    if (!buttonTemplate || !content) {
        Log::Error("level list: a button template or the content container is missing");
        return;
    }
    GameObject* copy = Instantiate(buttonTemplate, content->transform(), false);
    // Recorded before the copy is set up, so DestroySpawnedButtons finds it even when it has no
    // LevelButton or Button.
    _spawnedButtons.value.emplace_back(copy);
    if (LevelButton* levelButton = copy->GetComponent<LevelButton>()) {
        if (Text* number = levelButton->NumberText()) number->SetText(std::to_string(levelIndex));
        levelButton->SetLevelIndex(levelIndex);
    }
    if (!isPressable) return;
    // The listener captures its own levelIndex by value, so a press does not depend on the
    // LevelButton component being present.
    if (Button* button = copy->GetComponent<Button>())
        button->onClick().AddListener([this, levelIndex] { OnLevelButtonClicked(levelIndex); });
}

void LevelUIManager::DestroySpawnedButtons() {
    for (Ref<GameObject>& button : _spawnedButtons.value)
        if (GameObject* object = button.Get()) Destroy(object);
    _spawnedButtons.value.clear();
}

void LevelUIManager::OnLevelButtonClicked(int levelIndex) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        Log::Error("level list: no game manager; level " + std::to_string(levelIndex) +
                   " cannot be entered");
        return;
    }
    // The list may be pressable before its slide-in ends (a short list is spawned sooner), and
    // leaving kills the slide: the flag must not outlive this visit, or Home would open the list.
    ClearComingFromGameScene();
    // The level is stored before the scene change is requested, so the choice is in place when the
    // change begins.
    gm->SetLevelToEnter(levelIndex);
    gm->EnterSceneAsync(_constGameSceneIndex);
}

void LevelUIManager::ClearComingFromGameScene() {
    if (GameManager* gm = GameManager::Instance()) gm->SetIsComingFromGameScene(false);
}

void LevelUIManager::OnBackButtonClicked() {
    ClearComingFromGameScene();
    // Set before the slide-out, because SpawnLevelButtons may still be running and would end by
    // making the panel pressable.
    _isClosing = true;
    AnimateLevelsOut();
    AnimateBackAndLevelObjects(_constTitleUpY);
}

void LevelUIManager::SetInteractable(bool isInteractable) {
    // Closing blocks only the switch to pressable; switching off still goes through.
    if (isInteractable && _isClosing.value) return;
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(isInteractable);
}

void LevelUIManager::AnimateLevelsIn() {
    for (RectTransform* rect : {_backParentRect.Get(), _levelTextRect.Get()}) {
        if (!rect) continue;
        // A tween left from an earlier opening would go on moving the same rectangle, so it is
        // stopped before the start position is set.
        Tweens::Kill(rect);
        rect->SetAnchoredPosition({rect->anchoredPosition().x, _constTitleUpY});
    }
    SetInteractable(false);
    RectTransform* content = _levelContentRect.Get();
    if (!content) return;
    Tweens::Kill(content);
    // The callback holds a reference it can test instead of this, since the panel may be gone when
    // the slide ends.
    Ref<LevelUIManager> self(this);
    DOAnchorPosX(content, 0, 0.5f)->SetEase(Ease::OutBack)->OnComplete([self] {
        LevelUIManager* panel = self.Get();
        if (!panel) return;
        panel->SetInteractable(true);
        ClearComingFromGameScene();
    });
    AnimateBackAndLevelObjects(_constTitleDownY);
}

void LevelUIManager::AnimateBackAndLevelObjects(float yPosition) {
    for (RectTransform* rect : {_backParentRect.Get(), _levelTextRect.Get()})
        if (rect) DOAnchorPosY(rect, yPosition, 0.75f);
}

// Without a content container there is no slide to wait for, so the panel is deactivated at once.
void LevelUIManager::AnimateLevelsOut() {
    SetInteractable(false);
    RectTransform* content = _levelContentRect.Get();
    Ref<GameObject> panel(gameObject());
    if (!content) {
        gameObject()->SetActive(false);
        return;
    }
    // Stops a slide-in still under way, so that two tweens do not drive the same x.
    Tweens::Kill(content);
    // Deactivation waits for the end of the slide because it triggers OnDisable, which destroys
    // the buttons; done earlier, they would vanish in mid-slide. The title and back button take
    // the same 0.75 s to leave.
    DOAnchorPosX(content, _constOutsideX, 0.75f)->SetEase(Ease::InBack)->OnComplete([panel] {
        if (GameObject* p = panel.Get()) p->SetActive(false);
    });
}

HL_REGISTER_COMPONENT(LevelUIManager);

}  // namespace hl
