/*
 * Holds the clock and life cycle shared by tweens. Advance uses up the delay, then GotoFull moves
 * _fullPosition, which counts over all loops, and calls the subclass's Render once or more per
 * step. ReachEnd reports completion and may kill the tween. Callbacks can kill it at many points,
 * so _isActive is checked again after them; once cleared, nothing here sets it back.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace hl {

Tween::Tween() : _createdFrame(Time::frameCount()) {}

TweenPtr Tween::SetEase(Ease ease, float overshoot) {
    _ease = ease;
    _overshoot = overshoot;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    // A tween that has already started does not wait for a delay set later.
    _isDelayDone = _delay <= 0 || _isStarted;
    _elapsedDelay = 0;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 becomes 1.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool isIndependentUpdate) {
    _isIndependentUpdate = isIndependentUpdate;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* key) {
    _target = key;
    return shared_from_this();
}
TweenPtr Tween::SetLink(LifePtr life) {
    _link = std::move(life);
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    _isAutoKill = autoKill;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool) {
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> cb) {
    _onComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(std::function<void()> cb) {
    _onStepComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> cb) {
    _onUpdate = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> cb) {
    _onKill = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnRewind(std::function<void()> cb) {
    _onRewind = std::move(cb);
    return shared_from_this();
}

double Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    // An endless tween of zero length counts as 0, so it ends at once.
    if (_loops < 0) return _duration > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return _duration * _loops;
}

double Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || _duration <= 0) return _fullPosition;
    // At the end of three 2 s loops this gives 2, not 0, because LoopIndex stays on the last loop.
    return _fullPosition - LoopIndex(_fullPosition) * _duration;
}

int Tween::CompletedLoops() const {
    if (_duration <= 0) return _isComplete ? _loops : 0;
    int loop = static_cast<int>(std::floor(_fullPosition / _duration));
    return _loops < 0 ? loop : std::min(loop, _loops);
}

// A boundary belongs to the next loop, except at the very end: with three 2 s loops, 2 is in loop
// 1 and 6 in loop 2.
int Tween::LoopIndex(double p) const {
    if (_duration <= 0) return 0;
    int loop = static_cast<int>(std::floor(p / _duration));
    if (_loops > 0) loop = std::min(loop, _loops - 1);
    return std::max(0, loop);
}

double Tween::VisualOf(int loop, double local) const {
    local = std::clamp(local, 0.0, _duration);
    // Odd Yoyo loops run mirrored: 0.5 into a 2 s loop shows 1.5.
    return (_loopType == LoopType::Yoyo && loop % 2 == 1) ? _duration - local : local;
}

// Crosses loop boundaries one by one, so none is skipped on a long step. With 1 s loops, going
// from 0.9 to 2.2 shows the end of loop 0, the start and end of loop 1, the start of loop 2 and
// then 0.2. Going back does the same in reverse without callbacks.
void Tween::GotoFull(double target, bool fireCallbacks) {
    target = std::clamp(target, 0.0, Duration(true));
    // Start values are read on the first move, not on creation, so a delayed tween starts from
    // what it finds then.
    if (!_isStarted) {
        _isStarted = true;
        Startup();
    }
    double previous = _fullPosition;
    _fullPosition = target;
    if (_duration <= 0) {
        Render(0, _loops > 0 ? _loops - 1 : 0, fireCallbacks);
        return;
    }
    int from = LoopIndex(previous), to = LoopIndex(target);
    if (to > from) {
        for (int loop = from; loop < to; ++loop) {
            Render(VisualOf(loop, _duration), loop, fireCallbacks);
            if (!_isActive) return;
            if (fireCallbacks && _onStepComplete) _onStepComplete();
            Render(VisualOf(loop + 1, 0), loop + 1, false);  // Restart jumps back to the start
            OnRewound();
        }
    } else if (to < from) {
        for (int loop = from; loop > to; --loop) {
            Render(VisualOf(loop, 0), loop, false);
            Render(VisualOf(loop - 1, _duration), loop - 1, false);
        }
    }
    if (!_isActive) return;
    Render(VisualOf(to, target - to * _duration), to, fireCallbacks);
}

// Reports the last loop, which GotoFull never does because LoopIndex stops there. The flags are
// set first, so the callbacks already see a finished tween.
void Tween::ReachEnd() {
    _isComplete = true;
    _isPlaying = false;
    if (_onStepComplete) _onStepComplete();
    if (!_isActive) return;
    if (_onComplete) _onComplete();
    if (_isAutoKill && _isActive) Kill();
}

void Tween::Advance(float dt) {
    if (!_isActive || !_isPlaying || _isComplete || _isSequenced) return;
    // Checked before any movement, so the setters are not called for a destroyed target.
    if (!IsLinkAlive()) {
        KillSilently();
        return;
    }
    double step = dt;
    if (!_isDelayDone) {
        _elapsedDelay += step;
        if (_elapsedDelay < _delay) return;
        // Time beyond the delay is kept: with a 0.5 s delay, 0.4 waited and a 0.2 s frame, the
        // tween moves 0.1.
        step = _elapsedDelay - _delay;
        _isDelayDone = true;
    }
    if (_isBackwards) {
        GotoFull(_fullPosition - step, false);
        // Arriving back at 0 stops the tween but does not kill it, so it can be played again.
        if (_isActive && _fullPosition <= 0) {
            _isPlaying = false;
            _isBackwards = false;
            if (_onRewind) _onRewind();
        }
    } else {
        GotoFull(_fullPosition + step, true);
        if (_isActive && _fullPosition >= Duration(true)) ReachEnd();
    }
    if (_isActive && _onUpdate) _onUpdate();
}

void Tween::Play() {
    if (_isActive) _isPlaying = true;
}
void Tween::Pause() {
    _isPlaying = false;
}
void Tween::PlayForward() {
    _isBackwards = false;
    Play();
}
void Tween::PlayBackwards() {
    if (!_isActive) return;
    _isBackwards = true;
    // Advance ignores a complete tween, so the flag must go before it can run back.
    _isComplete = false;
    Play();
}

void Tween::Restart(bool includeDelay) {
    Rewind(includeDelay);
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (!_isActive) return;
    _isPlaying = false;
    _isBackwards = false;
    _isComplete = false;
    // Startup is not repeated, so the first start values are kept.
    if (_isStarted && IsLinkAlive()) GotoFull(0, false);
    _fullPosition = 0;
    OnRewound();
    if (includeDelay) {
        _elapsedDelay = 0;
        _isDelayDone = _delay <= 0;
    }
    if (_onRewind) _onRewind();
}

void Tween::SmoothRewind() {
    if (!_isActive) return;
    // Drops the finished loops: a 1 s Yoyo tween at 1.3 shows 0.7 and needs 0.7 s to return, not
    // 1.3. Incremental tweens go back through every loop.
    if (_loopType != LoopType::Incremental && _duration > 0) {
        // Continue from what is shown now, as if in the first loop.
        int loop = LoopIndex(_fullPosition);
        _fullPosition = VisualOf(loop, _fullPosition - loop * _duration);
    }
    _isComplete = false;
    _isBackwards = true;
    _isPlaying = true;
    if (_fullPosition <= 0) {
        _isPlaying = false;
        _isBackwards = false;
    }
}

void Tween::Complete() {
    if (!_isActive || _isSequenced || _loops < 0 || _isComplete) return;
    _isDelayDone = true;
    _isBackwards = false;
    // With a dead link nothing is written, but completion is still reported.
    if (IsLinkAlive()) GotoFull(Duration(true), true);
    if (_isActive) ReachEnd();
}

void Tween::Kill(bool complete) {
    if (!_isActive) return;
    if (complete) Complete();
    // Complete may already have killed the tween through auto-kill; without this check OnKilled
    // and the callback would run twice.
    if (!_isActive) return;
    // Cleared before the callbacks, so a Kill from inside them returns at once.
    _isActive = false;
    _isPlaying = false;
    OnKilled();
    if (_onKill) _onKill();
}

void Tween::KillSilently() {
    if (!_isActive) return;
    _isActive = false;
    _isPlaying = false;
    OnKilled();
}

}  // namespace hl
