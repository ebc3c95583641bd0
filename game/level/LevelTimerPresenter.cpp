/*
 * Shows the remaining time in two labels and swings the timer icon. The swing starts when
 * LineDrawer reports that the drawing has ended, and runs until the timer model asks for it to
 * stop or this component is destroyed. One stored sequence serves all three, so there is a single
 * swing to rewind or kill.
 */
#include "game/level/LevelTimerPresenter.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelTimerPresenter);

namespace {

// One pass of the swing: rotations to absolute angles, each placed at a fixed time.
struct SwingStep {
    float insertAt;
    float angle;
    float duration;
};
// Steps may overlap: the second runs from 0.45 to 0.80 while the third starts at 0.54. The last
// ends at 1.09 with the icon upright.
constexpr SwingStep _constSwing[] = {
    {-0.01f, 20, 0.35f}, {0.45f, 0, 0.35f}, {0.54f, -20, 0.35f}, {0.99f, 0, 0.1f}};

}  // namespace

void LevelTimerPresenter::Reflect(TypeBuilder<LevelTimerPresenter>& t) {
    t.Field("_tempTimerText", &LevelTimerPresenter::_tempTimerText)
        .Field("_timerText", &LevelTimerPresenter::_timerText)
        .Field("_timerRect", &LevelTimerPresenter::_timerRect);
}

void LevelTimerPresenter::Awake() {
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { StartTimerAnimation(); });
}

void LevelTimerPresenter::OnDestroy() {
    _subscriptions.Clear();
    // The swing loops without end, so it has to be killed here or it would go on turning the
    // icon's transform.
    if (_timerSequence.value) _timerSequence.value->Kill();
}

void LevelTimerPresenter::UpdateTimerTextOnUI(float timer) {
    const std::string shown = std::to_string(static_cast<int>(timer));
    if (Text* text = _tempTimerText.Get()) text->SetText(shown);
    if (Text* text = _timerText.Get()) text->SetText(shown);
}

void LevelTimerPresenter::StartTimerAnimation() {
    RectTransform* rect = _timerRect.Get();
    if (!rect) return;
    // An earlier swing is killed first; otherwise two sequences would turn the same icon.
    if (_timerSequence.value) _timerSequence.value->Kill();
    SequencePtr swing = Sequence::Create();
    for (const SwingStep& step : _constSwing)
        swing->Insert(step.insertAt, DORotate(rect->transform(), step.angle, step.duration));
    swing->SetLoops(-1, LoopType::Restart);
    swing->SetEase(Ease::Linear);
    _timerSequence = swing;
}

void LevelTimerPresenter::StopTimerAnimation() {
    if (_timerSequence.value) _timerSequence.value->SmoothRewind();
}

}  // namespace hl
