#pragma once
// A set of layers (0-31) as bits: layer n is bit (1 << n).
#include <initializer_list>

#include "engine/assets/ReflectFwd.h"

namespace hl {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    // The mask of the given layer numbers.
    static constexpr LayerMask GetMask(std::initializer_list<int> layers) {
        int bits = 0;
        for (int layer : layers)
            if (layer >= 0 && layer < 32) bits |= 1 << layer;
        return LayerMask(bits);
    }
    template <typename... Layers>
    static constexpr LayerMask GetMask(int first, Layers... rest) {
        return GetMask({first, static_cast<int>(rest)...});
    }

    static constexpr int _constAllLayers = ~0;
};

// An integer of bits, or an array of layer numbers: 256 or [8].
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, LoadContext& ctx);
};

}  // namespace hl
