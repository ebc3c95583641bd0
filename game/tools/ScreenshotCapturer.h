#pragma once
// Authoring tool of the game scene that makes the hint pictures: after the level author has
// drawn the solving line, the take-screenshot button puts every moving part of the level back
// where the level started, freezes it, hides the bees and the user interface, saves the whole
// screen as <data folder>/<Theme>_Level<n>.png and puts the scene back into play.
//
// The round is paused while the picture is made (the countdown and the bees would go on), and
// the scene is always put back, also when the level has no picture name.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/PhysicsEnums.h"
#include "game/core/GameTypes.h"

namespace hl {

class LevelSystemModel;
class Rigidbody2D;
class SpawnerManager;
class UIGameSceneModel;

class ScreenshotCapturer : public Behaviour {
public:
    static void Reflect(TypeBuilder<ScreenshotCapturer>& t);

    static constexpr int _constSpikeBallLayer = 14;
    static constexpr int _constBombLayer = 22;
    static constexpr float _constSettleSeconds = 1.0f;

    // The take-screenshot button.
    void TakeAScreenshot();
    bool IsCapturing() const { return _isCapturing; }
    // The file name the picture is saved under ("/Spring_Level7.png"), none outside the testing
    // themes. It follows the level's name, which is what the hint loader reads.
    std::optional<std::string> PictureName() const;
    // Where the last picture was written ("" when none was).
    const std::string& lastPicturePath() const { return _lastPicturePath; }

    void Awake() override;
    void OnDestroy() override;

private:
    // A body frozen for the picture, and the type it had.
    struct Frozen {
        Ref<Rigidbody2D> body;
        RigidbodyType2D type;
    };
    // Where a level piece started (recorded when the level was spawned).
    struct StartPose {
        Ref<Transform> transform;
        Vec3 position;
        float rotation;
        Vec3 localPosition;
    };

    Routine CaptureRoutine();
    Routine PrepareTheScene();
    void RestoreTheScene();
    void RecordStartPoses(Transform* level);
    const StartPose* StartOf(Transform* t) const;
    void Freeze(GameObject* object);
    void PlaceAtStart(Transform* t, bool keepRotation);
    static void SetDefaultPose(GameObject* object, bool isDefault);
    void EnableButton(bool isEnabled);

    Ref<SpawnerManager> _spawnerManager;
    Ref<LevelSystemModel> _levelSystemModel;
    Ref<UIGameSceneModel> _uiGameSceneModel;
    std::vector<Ref<GameObject>> _arrayOfUICanvases;

    bool _isCapturing = false;
    hl::GameState _stateBeforeCapture = hl::GameState::Idle;
    std::vector<Ref<GameObject>> _hidden;  // canvases and bees hidden for the picture
    std::vector<Ref<GameObject>> _shown;   // restricted areas shown for it
    std::vector<Frozen> _frozen;
    std::vector<StartPose> _startPoses;
    std::string _lastPicturePath;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
