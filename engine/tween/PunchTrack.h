#pragma once
// A punch: the value kicks out by `punch` and swings back and forth around its start with
// decreasing strength, ending exactly at the start value.
//
// The swing is split into max(2, vibrato * duration) segments whose lengths grow linearly, so
// the first kick is the fastest; every segment is eased on its own with the tween's ease.
// Elasticity (0..1) scales how far the swings go past the start on the opposite side.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace hl {

class PunchTrack : public TweenTrack {
public:
    PunchTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
               int vibrato, float elasticity);

    void Startup() override;
    void Apply(float elapsed, float duration, Ease ease, float overshoot, int increments) override;

private:
    std::function<Vec3()> _get;
    std::function<void(Vec3)> _set;
    Vec3 _start;
    std::vector<Vec3> _offsets;     // offset from the start at the end of each segment
    std::vector<float> _fractions;  // each segment's share of the duration
};

}  // namespace hl
