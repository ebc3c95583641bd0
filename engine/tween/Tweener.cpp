/*
 * Connects a track to tween timing: Create registers the tween for the per-frame walk, and Startup
 * and Render reach the track only while the link is alive.
 */
#include "engine/tween/Tweener.h"

#include "engine/tween/Tweens.h"

namespace hl {

std::shared_ptr<Tweener> Tweener::Create(std::unique_ptr<TweenTrack> track, float duration) {
    std::shared_ptr<Tweener> t(new Tweener());
    t->_track = std::move(track);
    t->_duration = duration > 0 ? duration : 0;
    Tweens::Add(t);
    return t;
}

TweenPtr Tweener::SetRelative(bool isRelative) {
    if (_track) _track->SetRelative(isRelative);
    return shared_from_this();
}

void Tweener::Startup() {
    if (_track && IsLinkAlive()) _track->Startup();
}

void Tweener::Render(double visual, int loop, bool) {
    if (!_track || !IsLinkAlive()) return;
    Ease ease = _ease == Ease::Unset ? Tweens::DefaultEase() : _ease;
    // Only Incremental shifts the value: a tween from 0 to 10 at loop index 2 runs from 20 to 30.
    int increments = _loopType == LoopType::Incremental ? loop : 0;
    _track->Apply(static_cast<float>(visual), static_cast<float>(_duration), ease, _overshoot,
                  increments);
}

}  // namespace hl
