#pragma once
// A tween: something the tween library animates over time, either a value tween (Tweener) or a
// Sequence of tweens and callbacks.
//
// Tweens are made by the shortcut functions (DOMove, DOScale, DOFade, ... in TweenShortcuts.h)
// or by Sequence::Create(), and the library updates them once per frame in the AfterUpdate
// stage, on game time or, after SetUpdate(true), on real time (they then also run at time scale
// 0). Settings chain:
//
//   DOScale(rect, 1.0f, 0.125f)->SetEase(Ease::OutBack)->SetUpdate(true)->OnComplete(fn);
//
// Timing rules, all deterministic with the engine clock:
// - a tween starts in the first AfterUpdate stage after it was made; made during a frame's
//   Update it starts in that same frame without consuming the frame's time, so its elapsed time
//   always equals the (game or real) time since it was made;
// - start values are read when the tween starts (after its delay), not when it is made;
// - a tween whose target has been destroyed stops silently (no callbacks): shortcuts link the
//   tween to the target's life token, SetLink() does the same for any object;
// - a finished tween is killed (IsActive() false) unless SetAutoKill(false); Kill() never calls
//   OnComplete unless asked to complete first.
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace hl {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo, Incremental };

template <>
struct EnumNames<LoopType> {
    static constexpr std::array names{"Restart", "Yoyo", "Incremental"};
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; each returns this tween for chaining.
    TweenPtr SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 repeats forever
    TweenPtr SetUpdate(bool isIndependentUpdate);  // true: real time, ignores the time scale
    TweenPtr SetTarget(const void* key);           // the key Tweens::Kill(target) and co. use
    TweenPtr SetLink(LifePtr life);                // stops silently when this life ends
    TweenPtr SetAutoKill(bool autoKill);
    virtual TweenPtr SetRelative(bool isRelative = true);  // value tweens: end = start + value
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr OnStepComplete(std::function<void()> callback);  // after every loop
    TweenPtr OnUpdate(std::function<void()> callback);
    TweenPtr OnKill(std::function<void()> callback);
    TweenPtr OnRewind(std::function<void()> callback);

    // Control. Tweens in a sequence are controlled through their sequence.
    void Play();  // resumes in the current direction
    void Pause();
    void PlayForward();
    void PlayBackwards();  // plays towards the start and pauses there
    void Restart(bool includeDelay = true);
    // Jumps back to the start values and pauses; with includeDelay the delay runs again.
    void Rewind(bool includeDelay = true);
    // Plays backwards from where it is to the start (skipping elapsed loops, except with
    // LoopType::Incremental) and pauses there; the delay is not replayed.
    void SmoothRewind();
    // Jumps to the end and completes (callbacks included). Endless tweens cannot complete.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return _isActive; }
    bool IsPlaying() const { return _isActive && _isPlaying && !_isComplete; }
    bool IsComplete() const { return _isComplete; }
    bool IsBackwards() const { return _isBackwards; }
    bool IsInSequence() const { return _isSequenced; }
    const void* target() const { return _target; }
    Ease ease() const { return _ease; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    bool isIndependentUpdate() const { return _isIndependentUpdate; }
    // One loop's duration, or all loops' (infinity when endless).
    double Duration(bool includeLoops = true) const;
    // Time played since the start (delay excluded), within the current loop or over all loops.
    double Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Library internals (TweenManager, Sequence).
    void Advance(float deltaSeconds);
    bool IsLinkAlive() const { return !_link || _link->alive; }
    virtual bool ContainsTarget(const void* key) const { return key && _target == key; }
    void KillSilently();
    long createdFrame() const { return _createdFrame; }

protected:
    Tween();
    // Reads the start values; called once, when the tween first moves.
    virtual void Startup() {}
    // Shows the state at `visual` seconds into one pass (0..Duration(false)); `loop` is the
    // index of the loop being played; callbacks only when fireCallbacks.
    virtual void Render(double visual, int loop, bool fireCallbacks) = 0;
    virtual void OnRewound() {}
    virtual void OnKilled() {}

    // Moves to `fullPosition` seconds over all loops, rendering every loop boundary crossed.
    void GotoFull(double fullPosition, bool fireCallbacks);
    void ReachEnd();

    friend class Sequence;
    double _duration = 0;
    Ease _ease = Ease::Unset;
    float _overshoot = kDefaultOvershoot;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _isIndependentUpdate = false;
    bool _isAutoKill = true;
    const void* _target = nullptr;
    LifePtr _link;

    bool _isActive = true;
    bool _isPlaying = true;
    bool _isBackwards = false;
    bool _isComplete = false;
    bool _isStarted = false;
    bool _isDelayDone = true;
    bool _isSequenced = false;
    double _elapsedDelay = 0;
    double _fullPosition = 0;
    long _createdFrame = 0;

    std::function<void()> _onComplete, _onStepComplete, _onUpdate, _onKill, _onRewind;

private:
    int LoopIndex(double fullPosition) const;
    double VisualOf(int loop, double local) const;
};

}  // namespace hl
