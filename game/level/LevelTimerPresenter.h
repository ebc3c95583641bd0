#pragma once
// Shows the countdown's whole seconds in two labels and swings the timer icon while play runs.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "engine/tween/Tween.h"

namespace hl {

class RectTransform;
class Text;

class LevelTimerPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelTimerPresenter>& t);

    // Both labels show the time left truncated towards zero (6.99 shows 6, 0.4 shows 0).
    void UpdateTimerTextOnUI(float timer);
    // The icon swings to 20 and -20 degrees, endlessly (listener of the round start).
    void StartTimerAnimation();
    // The swing plays back smoothly to its start.
    void StopTimerAnimation();

    const TweenPtr& TimerSequence() const { return _timerSequence.value; }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Text> _tempTimerText;
    Ref<Text> _timerText;
    Ref<RectTransform> _timerRect;
    Transient<TweenPtr> _timerSequence;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
