/*
 * Precomputes a list of swing targets and time shares, then finds the current segment on each
 * Apply and eases between its two offsets. Startup must run before Apply, since the offsets are
 * added to the value it reads.
 */
#include "engine/tween/PunchTrack.h"

#include <algorithm>

namespace hl {
namespace {
Vec3 ClampLength(Vec3 v, float maxLength) {
    float m = v.Magnitude();
    if (m <= maxLength || m <= 0) return v;
    return v * (maxLength / m);
}
}  // namespace

PunchTrack::PunchTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                       float duration, int vibrato, float elasticity)
    : _get(std::move(get)), _set(std::move(set)) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // With vibrato 8 over 0.5 s there are 4 segments: shares 0.1, 0.2, 0.3, 0.4 and, at elasticity
    // 1, offsets of 1, -0.75, 0.5 and 0 times the punch.
    int segments = std::max(2, static_cast<int>(vibrato * duration));
    float strength = punch.Magnitude();
    float decay = strength / segments;
    float sum = 0;
    for (int i = 0; i < segments; ++i) {
        _fractions.push_back(static_cast<float>(i + 1));
        sum += static_cast<float>(i + 1);
    }
    for (float& f : _fractions) f /= sum;
    for (int i = 0; i < segments; ++i) {
        if (i == segments - 1)
            _offsets.push_back(Vec3{});
        else if (i == 0)
            _offsets.push_back(punch);
        else if (i % 2 == 1)
            _offsets.push_back(ClampLength(punch, strength * elasticity) * -1.0f);
        else
            _offsets.push_back(ClampLength(punch, strength));
        strength -= decay;
    }
}

void PunchTrack::Startup() {
    _start = _get();
}

void PunchTrack::Apply(float elapsed, float duration, Ease ease, float overshoot, int) {
    // Writes the stored start itself, so no rounding is left at the end.
    if (duration <= 0 || elapsed >= duration) {
        _set(_start);
        return;
    }
    float t = std::max(0.0f, elapsed / duration);
    Vec3 from{};
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        // The last segment also takes any time left over when the rounded shares add up to less
        // than 1.
        if (t <= _fractions[i] || i + 1 == _offsets.size()) {
            float u = _fractions[i] > 0 ? std::min(1.0f, t / _fractions[i]) : 1.0f;
            float k = EvaluateEase(ease, u, overshoot);
            _set(_start + from + (_offsets[i] - from) * k);
            return;
        }
        t -= _fractions[i];
        from = _offsets[i];
    }
}

}  // namespace hl
