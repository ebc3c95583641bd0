#pragma once
// Samples the combined coverage of a set of sprite masks at world points, with each mask's
// placement inverted once up front (masked sprites sample thousands of points per frame).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace hl {

class SpriteMask;

class MaskSampler {
public:
    explicit MaskSampler(const std::vector<SpriteMask*>& masks);
    // Highest mask alpha (0..1) at the point.
    float CoverageAt(Vec2 world) const;
    bool IsEmpty() const { return _masks.empty(); }

private:
    struct Entry {
        Affine2D worldToLocal;
        Vec2 localMin, localSize;
        const Sprite* sprite;
    };
    std::vector<Entry> _masks;
};

}  // namespace hl
