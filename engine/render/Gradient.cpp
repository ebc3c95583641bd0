/*
 * Holds colour and alpha as two separate key lists, sorted by time, and blends each on its own
 * when evaluated. Every way of filling a gradient here, from the constructor to the JSON reader,
 * goes through SetKeys, whose sorting the key search relies on. An empty list is valid and stands
 * for white or for full opacity.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/assets/FieldCodec.h"

namespace hl {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color from, Color to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, so keys with the same time keep the order they were given in, which decides the side
    // of a hard step each one colours.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace {
// Index i such that keys[i].time <= t < keys[i+1].time, and the blend factor between them.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return {0, 0};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (t < keys[i + 1].time) {
            float span = keys[i + 1].time - keys[i].time;
            return {i, span > 0 ? (t - keys[i].time) / span : 0};
        }
    }
    return {keys.size() - 1, 0};
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    Color c = Color::White();
    if (!_colorKeys.empty()) {
        auto [i, f] = Locate(_colorKeys, t);
        Color a = _colorKeys[i].color;
        // Locate can return the last index, which has no right neighbour; the key is then blended
        // with itself.
        Color b = i + 1 < _colorKeys.size() ? _colorKeys[i + 1].color : a;
        c = Color::Lerp(a, b, f);
    }
    // Drops whatever alpha the colour keys carried; only the alpha keys can lower it.
    c.a = 1;
    if (!_alphaKeys.empty()) {
        auto [i, f] = Locate(_alphaKeys, t);
        float a = _alphaKeys[i].alpha;
        float b = i + 1 < _alphaKeys.size() ? _alphaKeys[i + 1].alpha : a;
        c.a = Lerp(a, b, f);
    }
    return c;
}

// Compares keys exactly, not the resulting ramp: a default gradient and a solid white one evaluate
// alike but are unequal.
bool Gradient::operator==(const Gradient& o) const {
    if (_colorKeys.size() != o._colorKeys.size() || _alphaKeys.size() != o._alphaKeys.size())
        return false;
    for (std::size_t i = 0; i < _colorKeys.size(); ++i)
        if (!(_colorKeys[i].color == o._colorKeys[i].color) ||
            _colorKeys[i].time != o._colorKeys[i].time)
            return false;
    for (std::size_t i = 0; i < _alphaKeys.size(); ++i)
        if (_alphaKeys[i].alpha != o._alphaKeys[i].alpha ||
            _alphaKeys[i].time != o._alphaKeys[i].time)
            return false;
    return true;
}

// Fills local lists first and sets out only at the end, so a failed read leaves it unchanged. On
// failure inside a key, ctx.path stays at that key, such as base + "/colorKeys/2"; on success it
// is put back. A missing list stays empty, and a key without "time" sits at 0.
bool FieldCodec<Gradient>::Read(const Json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_object()) {
        Color c;
        if (!FieldCodec<Color>::Read(j, c, ctx)) return false;
        out = Gradient::Solid(c);
        return true;
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    std::string base = ctx.path;
    if (auto it = j.find("colorKeys"); it != j.end()) {
        if (!it->is_array()) return ctx.Fail("colorKeys: expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& k = (*it)[i];
            ctx.path = base + "/colorKeys/" + std::to_string(i);
            if (!k.is_object() || !k.contains("color"))
                return ctx.Fail("expected {\"color\", \"time\"}");
            GradientColorKey key;
            if (!FieldCodec<Color>::Read(k["color"], key.color, ctx)) return false;
            if (k.contains("time") && !FieldCodec<float>::Read(k["time"], key.time, ctx))
                return false;
            colors.push_back(key);
        }
    }
    if (auto it = j.find("alphaKeys"); it != j.end()) {
        if (!it->is_array()) return ctx.Fail("alphaKeys: expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& k = (*it)[i];
            ctx.path = base + "/alphaKeys/" + std::to_string(i);
            if (!k.is_object() || !k.contains("alpha"))
                return ctx.Fail("expected {\"alpha\", \"time\"}");
            GradientAlphaKey key;
            if (!FieldCodec<float>::Read(k["alpha"], key.alpha, ctx)) return false;
            if (k.contains("time") && !FieldCodec<float>::Read(k["time"], key.time, ctx))
                return false;
            alphas.push_back(key);
        }
    }
    ctx.path = base;
    out.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

}  // namespace hl
