#pragma once
// Easing curves for tweens: map the normalised time of a tween (0..1) to its progress.
// Back curves overshoot (progress above 1 or below 0) by the overshoot amount.
#include <array>

#include "engine/assets/ReflectFwd.h"

namespace hl {

enum class Ease {
    Unset,  // the library default (Tweens::DefaultEase(), OutQuad unless changed)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <>
struct EnumNames<Ease> {
    static constexpr std::array names{
        "Unset",      "Linear",       "InSine",   "OutSine",   "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",  "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InExpo",   "OutExpo",   "InOutExpo",  "InCirc",
        "OutCirc",    "InOutCirc",    "InBack",   "OutBack",   "InOutBack",  "InElastic",
        "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
};

constexpr float kDefaultOvershoot = 1.70158f;

// Progress of the curve at normalised time t (clamped to 0..1).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace hl
