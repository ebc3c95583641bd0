#pragma once
// Ends the round: listens to the game manager's won and lost events, counts the win or the loss,
// stores progress and plays the sequence. After a win: a photo of the level with the drawn line,
// confetti, half-speed time, then the won screen with the photo and the celebrating pet. After a
// loss: half-speed time, the loss sound, and the same level again after one second of game time.
// A round ends once: a win or a loss reported after the round has ended is ignored.
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Camera;
class GameWonLostPresenter;
class LevelSystemModel;

class GameWonLostModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<GameWonLostModel>& t);

    static constexpr int _constWonSoundEffect = 3;
    static constexpr int _constLostSoundEffect = 4;
    static constexpr float _constWonScreenDelay = 1.25f;
    static constexpr float _constRestartDelay = 1.0f;

    void GameWonDetected();
    void GameLostDetected();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine GameWonSequence();
    Routine GameLostSequence();
    // Renders the level through the screenshot camera into a picture for the won screen.
    Routine TakePhoto(Camera* camera);
    void RenderPhoto(Camera* camera);
    AnimatorControllerPtr WinningAnimatorOfChosenSkin() const;
    static void PlaySoundEffect(int index);

    Ref<GameWonLostPresenter> _gameWonLostPresenter;
    Ref<LevelSystemModel> _levelSystemModel;
    std::vector<AnimatorControllerPtr> _arrayOfWinningAnimators;
    Ref<Camera> _screenshotCamera;
    Ref<GameObject> _screenshotsCanvas;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
