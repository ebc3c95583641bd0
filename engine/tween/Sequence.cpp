/*
 * Keeps tweens and callbacks in a list sorted by start time and moves a playhead over it. The base
 * class calls Render for each position; Render eases it and Sweep applies the stretch between the
 * last shown position and the new one. Child tweens are marked as sequenced, so only the sequence
 * moves them, through MoveStep.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace hl {

SequencePtr Sequence::Create() {
    SequencePtr s(new Sequence());
    s->_ease = Ease::Linear;
    Tweens::Add(s);
    return s;
}

SequencePtr Sequence::Self() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Append(TweenPtr tween) {
    // The end so far is read before AddStep extends it. After a 1 s tween, a 2 s tween with a 0.5
    // s delay starts at 1.5 and ends the timeline at 3.5, while a following Join counts from 1.
    double at = _duration;
    _lastInsertTime = at;
    AddStep({at, std::move(tween), nullptr, 0});
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    AddStep({_lastInsertTime, std::move(tween), nullptr, 0});
    return Self();
}

SequencePtr Sequence::Insert(float atTime, TweenPtr tween) {
    _lastInsertTime = atTime;
    AddStep({atTime, std::move(tween), nullptr, 0});
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // Adds no step, only length; a following Join starts together with the interval.
    _lastInsertTime = _duration;
    _duration += std::max(0.0f, seconds);
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    // Leaves _lastInsertTime alone, so a following Join still lines up with the last tween or
    // interval.
    AddStep({_duration, nullptr, std::move(callback), 0});
    return Self();
}

SequencePtr Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    AddStep({atTime, nullptr, std::move(callback), 0});
    return Self();
}

void Sequence::AddStep(Step step) {
    if (step.tween) {
        Tween& t = *step.tween;
        // A tween can belong to one sequence only, and a sequence cannot contain itself.
        if (!t._isActive || t._isSequenced || step.tween.get() == this) return;
        t._isSequenced = true;
        // An endless step would make the timeline infinitely long.
        if (t._loops < 0) t._loops = 1;
        step.start += t._delay;  // a step's delay becomes part of its place on the timeline
        t._isDelayDone = true;
        _duration = std::max(_duration, step.start + t.Duration(true));
    } else if (!step.callback) {
        return;
    } else {
        _duration = std::max(_duration, step.start);
    }
    step.order = _nextOrder++;
    auto at =
        std::upper_bound(_steps.begin(), _steps.end(), step, [](const Step& a, const Step& b) {
            return a.start < b.start || (a.start == b.start && a.order < b.order);
        });
    _steps.insert(at, std::move(step));
}

bool Sequence::ContainsTarget(const void* key) const {
    if (Tween::ContainsTarget(key)) return true;
    for (const Step& s : _steps)
        if (s.tween && s.tween->ContainsTarget(key)) return true;
    return false;
}

// The steps' own OnKill callbacks do not run. Left active, they would have nothing to advance
// them.
void Sequence::OnKilled() {
    for (Step& s : _steps)
        if (s.tween) s.tween->KillSilently();
}

void Sequence::Render(double visual, int, bool fireCallbacks) {
    double eased = 0;
    if (_duration > 0) {
        Ease ease = _ease == Ease::Unset ? Ease::Linear : _ease;
        eased = _duration * EvaluateEase(ease, static_cast<float>(visual / _duration), _overshoot);
    }
    Sweep(_shown, eased, fireCallbacks);
}

void Sequence::MoveStep(Step& step, double local, bool fireCallbacks) {
    Tween& t = *step.tween;
    if (!t._isActive || !t.IsLinkAlive()) return;
    double full = t.Duration(true);
    // A playhead before or past the step shows its start or end values.
    local = std::clamp(local, 0.0, full);
    bool wasComplete = t._isComplete;
    t.GotoFull(local, fireCallbacks);
    if (local < full) {
        t._isComplete = false;
        return;
    }
    t._isComplete = true;
    // A step whose end equals the previous position is visited again, so its completion is
    // reported only on the change.
    if (wasComplete || !fireCallbacks) return;
    if (t._onStepComplete) t._onStepComplete();
    if (t._onComplete) t._onComplete();
}

// Going forwards, callbacks fire in (from, to], so one at 1.0 fires on 0.9 to 1.0 but not again on
// 1.0 to 1.1. At the start of a pass, from itself counts too, or a callback at 0 would be missed.
void Sequence::Sweep(double from, double to, bool fireCallbacks) {
    if (to >= from) {
        bool includeFrom = _isAtPassStart;
        _isAtPassStart = false;
        for (std::size_t i = 0; i < _steps.size() && _isActive; ++i) {
            Step& s = _steps[i];
            if (s.callback) {
                bool passed = (includeFrom ? s.start >= from : s.start > from) && s.start <= to;
                if (passed && fireCallbacks) {
                    auto callback = s.callback;  // the callback may change this sequence
                    callback();
                }
                continue;
            }
            double end = s.start + s.tween->Duration(true);
            if (end < from || s.start > to) continue;
            MoveStep(s, to - s.start, fireCallbacks);
        }
    } else {
        // Latest step first, so on a shared property the earliest one writes last and its start
        // value remains. Steps not yet started are skipped, as moving them would make them read
        // their start values now.
        for (std::size_t i = _steps.size(); i-- > 0 && _isActive;) {
            Step& s = _steps[i];
            if (!s.tween || !s.tween->_isStarted) continue;
            double end = s.start + s.tween->Duration(true);
            if (s.start > from || end < to) continue;
            MoveStep(s, to - s.start, false);
        }
    }
    _shown = to;
}

}  // namespace hl
