#pragma once
// A colour ramp over 0..1 made of colour keys and alpha keys, evaluated by linear blending
// between neighbouring keys (values beyond the first/last key hold that key).
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Math.h"

namespace hl {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;  // white, opaque
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // A two-key gradient from `from` to `to` (colour and alpha).
    static Gradient Between(Color from, Color to);
    static Gradient Solid(Color c) { return Between(c, c); }

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

    Color Evaluate(float t) const;
    bool operator==(const Gradient&) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

// JSON: {"colorKeys": [{"color": [r,g,b], "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}]}
// or a single colour value for a solid gradient.
template <>
struct FieldCodec<Gradient> {
    static bool Read(const Json& j, Gradient& out, LoadContext& ctx);
};

}  // namespace hl
