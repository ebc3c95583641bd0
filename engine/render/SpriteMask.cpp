/*
 * Keeps one program-wide list of enabled masks and answers where a mask's sprite lies and how
 * strongly it covers a world point. OnEnable adds a mask, while OnDisable and the destructor
 * remove it, so renderers walking the raw pointers meet no destroyed mask. Coverage is left to
 * MaskSampler, over one mask or the whole list.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawUtil.h"
#include "engine/render/MaskSampler.h"

namespace hl {
namespace {
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> list;
    return list;
}
}  // namespace

HL_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Field("sprite", &SpriteMask::_sprite);
}

SpriteMask::~SpriteMask() {
    Unlist();
}

void SpriteMask::OnEnable() {
    if (_isListed) return;
    Registry().push_back(this);
    _isListed = true;
}

void SpriteMask::OnDisable() {
    Unlist();
}

// The flag makes a second call do nothing, as when the destructor runs after OnDisable.
void SpriteMask::Unlist() {
    if (!_isListed) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _isListed = false;
}

const std::vector<SpriteMask*>& SpriteMask::enabledMasks() {
    return Registry();
}

Bounds SpriteMask::bounds() const {
    if (!_sprite) return {transform()->position(), {}};
    Vec2 size = _sprite->worldSize(), pivot = _sprite->pivot();
    // The pivot is the local origin: 2 x 1 units with pivot (0.5, 0.5) gives lo (-1, -0.5).
    Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Affine2D m = transform()->LocalToWorld();
    Vec2 c[4] = {m.Apply(lo), m.Apply({lo.x + size.x, lo.y}),
                 m.Apply({lo.x + size.x, lo.y + size.y}), m.Apply({lo.x, lo.y + size.y})};
    return BoundsOfPoints(c, 4);
}

float SpriteMask::CoverageAt(Vec2 world) const {
    std::vector<SpriteMask*> one{const_cast<SpriteMask*>(this)};
    return MaskSampler(one).CoverageAt(world);
}

float SpriteMask::TotalCoverageAt(Vec2 world) {
    return MaskSampler(Registry()).CoverageAt(world);
}

}  // namespace hl
