#pragma once
// Small drawing helpers shared by the renderers.
#include <SDL.h>

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Bounds.h"
#include "engine/render/RenderView.h"
#include "engine/render/Sprite.h"

namespace hl {

inline Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
inline SDL_Color ToSDLColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Bounds BoundsOfPoints(const Vec2* points, int count);

// Tints `texture` for one draw and undoes it afterwards. An opaque picture (drawn without
// blending) that is tinted translucent blends for that draw. For geometry whose vertices carry
// the tint, `isModulating` false leaves the texture's colour alone and only sees to blending.
// `isOpaqueHere`: every pixel this draw puts on the target is opaque (a picture whose only
// translucent pixels fall off the target), so an untinted draw skips blending; blending an
// opaque pixel gives that pixel, so the picture is the same.
class TextureTint {
public:
    TextureTint(SDL_Texture* texture, SDL_Color tint, bool isModulating = true, bool isOpaqueHere = false);
    ~TextureTint();
    TextureTint(const TextureTint&) = delete;
    TextureTint& operator=(const TextureTint&) = delete;

private:
    SDL_Texture* _texture;
    bool _isModulating;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
};

// Where an axis-aligned quad is copied: whole target pixels, and its flips.
struct SnappedQuad {
    SDL_Rect dst{};
    int flip = SDL_FLIP_NONE;
};
// The copy of `rect` onto the world quad (bottom-left, bottom-right, top-right, top-left) when
// the quad is axis-aligned and not empty. Edges snap to whole pixels, and art rasterised for
// this size that rounds one pixel off is copied whole (unscaled).
std::optional<SnappedQuad> SnapQuad(const RenderView& view, PixelRect rect, const std::array<Vec2, 4>& worldCorners);

// Draws `rect` of `texture` onto the world quad, tinted. Axis-aligned quads take SDL_RenderCopyEx
// on whole pixels (fast on the software renderer); others become two textured triangles.
// `isOpaqueHere` as for TextureTint.
void DrawTexturedQuad(const RenderView& view, SDL_Texture* texture, PixelRect rect,
                      const std::array<Vec2, 4>& worldCorners, Color tint, bool isOpaqueHere = false);

}  // namespace hl
