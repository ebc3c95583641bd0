#pragma once
// What a value tween animates: reads its start value when the tween starts and shows the value
// for a point of the tween's time.
#include "engine/tween/Ease.h"

namespace hl {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Startup() = 0;
    // `elapsed` in [0, duration] of one pass; `increments` counts passes already added by
    // LoopType::Incremental.
    virtual void Apply(float elapsed, float duration, Ease ease, float overshoot,
                       int increments) = 0;
    virtual void SetRelative(bool isRelative) { _isRelative = isRelative; }

protected:
    bool _isRelative = false;
};

}  // namespace hl
