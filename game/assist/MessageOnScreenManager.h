#pragma once
// Short notices over every screen for the whole run of the app (a toast): the text on its strip
// fades in while drifting up 100 units for a second, then fades out and hides, 1.5 s in all, on
// real time (notices play while the game is paused). A second notice while one shows replaces
// its text and lets the running motion go on. A scene change hides a notice at once.
//
//   MessageOnScreenManager::Instance()->ChangeTextMessage("Thanks for your review!");
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticEvent.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {

class MessageOnScreenManager : public Singleton<MessageOnScreenManager> {
public:
    static void Reflect(TypeBuilder<MessageOnScreenManager>& t);

    static constexpr float _startingYPosition = -425;
    static constexpr float _endingYPosition = -325;
    static constexpr float _constFadeDuration = 0.5f;
    static constexpr float _constDriftDuration = 1.0f;

    void ChangeTextMessage(const std::string& message);
    void ActivateTextOnScreenCanvas();
    void DeactivateTextOnScreenCanvas();
    bool IsShowing() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void StartAnimatingTextBackground();
    void StopAnimatingTextBackground();
    void FadeTextMessageInOrOut(float alpha, float duration);

    Ref<GameObject> _messageOnScreenCanvas;
    Ref<RectTransform> _messageBackgroundRect;
    Ref<Image> _textBackgroundImage;
    Ref<Text> _textMessage;
    Transient<SequencePtr> _sequence;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
