#pragma once
// The drawing tutorial on level 1 of Combo and of Couple: a finger moves over and over along the
// path the player should draw while a pulsing instruction is shown; finishing a line fades both,
// and so does a level that ends without one (skipped).
// The path goes around the level's pets (TutorialData), so it traces a line that shields them.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assist/TutorialData.h"

namespace hl {

class LevelSystemModel;
class SpawnerManager;

class TutorialModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<TutorialModel>& t);

    static constexpr float _constStepSeconds = 1.0f;
    static constexpr float _constFadeSeconds = 1.0f;
    static constexpr float _constPulseSeconds = 1.0f;

    // -1 on other levels, else 0 (Combo) or 1 (Couple).
    int TutorialIndex() const { return _tutorialIndex; }
    // The world points the finger passes, from its start (empty before the level is spawned).
    std::vector<Vec2> FingerPath() const;
    void StopTutorial();
    Transform* fingerTransform() const { return _fingerTransform.Get(); }
    RectTransform* tutorialTextRect() const { return _tutorialTextRect.Get(); }
    Text* tutorialText() const { return _tutorialText.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartTutorial(int modeIndex);
    // Where the path is drawn around: the pets' markers' middle, moved by the asset's offset.
    Vec2 PathCentre() const;

    TutorialDataPtr _tutorialData;
    Ref<LevelSystemModel> _levelSystemModel;
    Ref<SpawnerManager> _spawnerManager;
    Ref<Transform> _fingerTransform;
    Ref<RectTransform> _tutorialTextRect;
    Ref<Text> _tutorialText;
    Vec3 _tutorialPunchScale{0.115f, 0.115f, 0.115f};
    int _tutorialIndex = -1;
    bool _isStopped = false;  // a line was finished or the level ended
    bool _isLevelSpawned = false;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
