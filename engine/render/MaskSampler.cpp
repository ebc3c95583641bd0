/*
 * The constructor reduces the usable masks to entries with an inverse transform and a local
 * rectangle, and CoverageAt() maps a point into each one and keeps the highest alpha. Entries are
 * a snapshot with plain sprite pointers: later moves of a mask are not seen, and the sprites must
 * outlive the sampler.
 */
#include "engine/render/MaskSampler.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteMask.h"

namespace hl {

MaskSampler::MaskSampler(const std::vector<SpriteMask*>& masks) {
    for (SpriteMask* m : masks) {
        if (!m->sprite() || !m->isActiveAndEnabled()) continue;
        const Sprite* s = m->sprite().get();
        Vec2 size = s->worldSize();
        if (size.x <= 0 || size.y <= 0) continue;
        Vec2 pivot = s->pivot();
        // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0.5) starts at
        // (-1, -0.5).
        _masks.push_back(
            {m->transform()->WorldToLocal(), {-pivot.x * size.x, -pivot.y * size.y}, size, s});
    }
}

float MaskSampler::CoverageAt(Vec2 world) const {
    float best = 0;
    for (const Entry& e : _masks) {
        Vec2 p = e.worldToLocal.Apply(world);
        float u = (p.x - e.localMin.x) / e.localSize.x;
        float v = (p.y - e.localMin.y) / e.localSize.y;
        if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
        PixelRect r = e.sprite->textureRect();
        SDL_Surface* s = e.sprite->texture()->surface();
        int x = std::clamp(r.x + static_cast<int>(u * r.w), 0, s->w - 1);
        // v grows upward but surface rows run downward, hence 1 - v.
        int y = std::clamp(r.y + static_cast<int>((1 - v) * r.h), 0, s->h - 1);
        const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        best = std::max(best, px[3] / 255.0f);
        if (best >= 1) break;
    }
    return best;
}

}  // namespace hl
