#pragma once
// The level list of the menu: one numbered button per level of the current mode, spawned one
// every 0.0145 s of real time each time the panel becomes active: levels before the stored
// current level (pressable), the current level (pressable) and the later ones (not pressable).
// The buttons slide in from the left while the title and the back button drop in; back slides
// them out and deactivates the panel, which destroys the spawned buttons (the container stays,
// so the list can be opened again). A mode without levels shows its empty note and no button.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameThemeLevels.h"

namespace hl {

class LevelUIManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelUIManager>& t);

    static constexpr float _constSpawnInterval = 0.0145f;
    static constexpr float _constOutsideX = -2000;
    static constexpr float _constTitleUpY = 300;
    static constexpr float _constTitleDownY = -30;
    static constexpr int _constGameSceneIndex = 2;

    // The current level of the panel's mode: the stored progress clamped to its levels.
    int LoadLevel() const;
    void OnLevelButtonClicked(int levelIndex);
    void OnBackButtonClicked();

    RectTransform* levelContentRect() const { return _levelContentRect.Get(); }
    CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetLevels();
    Routine SpawnLevelButtons(int currentLevel);
    void SpawnButton(GameObject* buttonTemplate, int levelIndex, bool isPressable);
    void AnimateLevelsIn();
    void AnimateLevelsOut();
    void AnimateBackAndLevelObjects(float yPosition);
    void SetInteractable(bool isInteractable);
    void DestroySpawnedButtons();
    static void ClearComingFromGameScene();
    int LevelCount() const;

    GameThemeLevelsPtr _levelThemeData;
    Ref<GameObject> _completedLevelButton;
    Ref<GameObject> _currentLevelButton;
    Ref<GameObject> _lockedLevelButton;
    Ref<RectTransform> _levelContentRect;
    Ref<RectTransform> _backParentRect;
    Ref<RectTransform> _levelTextRect;
    Ref<Button> _backButton;
    Ref<CanvasGroup> _canvasGroup;
    Ref<GameObject> _emptyListNote;  // shown for a mode that has no levels yet
    WaitForSecondsRealtime _waitForRealtimeSeconds{_constSpawnInterval};
    Transient<std::vector<Ref<GameObject>>> _spawnedButtons;
    // Back was pressed: nothing makes the panel pressable again while it slides out.
    Transient<bool> _isClosing;
};

}  // namespace hl
