#pragma once
// A mask shape: the alpha of its sprite, placed at the object's world transform, decides where
// sprite renderers with a mask interaction show (VisibleInsideMask) or hide (VisibleOutsideMask).
// The mask itself is not drawn.
//
// Masking is done per pixel on the CPU at the masked sprite's own texture resolution: each texel
// of the masked sprite is placed in the world, the alpha of every enabled mask is sampled there
// and the texel's alpha is multiplied by the coverage (inside) or by one minus it (outside). The
// result goes into a streaming texture of that renderer. This gives identical pictures on the
// hardware and the software renderer (SDL2's software renderer has no custom blend modes, so a
// stencil made of blend tricks is not available there), and it costs work only for renderers that
// have an interaction AND overlap a mask; others draw straight away.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/render/Sprite.h"

namespace hl {

class SpriteMask : public Component {
public:
    static void Reflect(TypeBuilder<SpriteMask>& t);
    SpriteMask() = default;
    SpriteMask(const SpriteMask& other) : Component(other), _sprite(other._sprite) {}
    ~SpriteMask() override;

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Bounds bounds() const;
    // Mask alpha 0..1 at a world point.
    float CoverageAt(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<SpriteMask*>& enabledMasks();
    // Highest coverage of all enabled masks at a world point.
    static float TotalCoverageAt(Vec2 world);

private:
    void Unlist();
    SpritePtr _sprite;
    Transient<bool> _isListed;
};

}  // namespace hl
