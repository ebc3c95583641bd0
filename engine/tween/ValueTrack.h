#pragma once
// A track that moves one value (float, Vec2, Vec3 or Color) from its start to an end value
// through getter and setter functions.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace hl {

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline Vec2 TweenAdd(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 TweenAdd(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float TweenScale(float a, float s) {
    return a * s;
}
inline Vec2 TweenScale(Vec2 a, float s) {
    return a * s;
}
inline Vec3 TweenScale(Vec3 a, float s) {
    return a * s;
}
inline Color TweenScale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

template <typename T>
class ValueTrack : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Optional: derives the end value from the start value (rotations, relative moves).
    using EndRule = std::function<T(T start, T to, bool isRelative)>;

    ValueTrack(Getter get, Setter set, T to, EndRule rule = nullptr)
        : _get(std::move(get)), _set(std::move(set)), _to(to), _rule(std::move(rule)) {}

    void Startup() override {
        _start = _get();
        if (_rule)
            _end = _rule(_start, _to, _isRelative);
        else
            _end = _isRelative ? TweenAdd(_start, _to) : _to;
    }

    void Apply(float elapsed, float duration, Ease ease, float overshoot, int increments) override {
        float t = duration > 0 ? EvaluateEase(ease, elapsed / duration, overshoot) : 1.0f;
        T change = TweenAdd(_end, TweenScale(_start, -1.0f));
        _set(TweenAdd(_start, TweenScale(change, t + static_cast<float>(increments))));
    }

    T start() const { return _start; }
    T end() const { return _end; }

private:
    Getter _get;
    Setter _set;
    T _to{};
    EndRule _rule;
    T _start{}, _end{};
};

}  // namespace hl
