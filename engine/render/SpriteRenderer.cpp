/*
 * Turns a sprite and its object's transform into one textured quad per view, first multiplying the
 * alpha by mask coverage on the CPU where masks apply. Draw and HidesView both go through
 * ScalesInView and SourceFor, so they judge the same picture. Bounds, scales, masking and drawing
 * all rely on the corner order of WorldCorners. The masked texture belongs to one renderer
 * instance and is usable only in the RenderContext generation that made it.
 */
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawUtil.h"
#include "engine/render/MaskSampler.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteMask.h"

namespace hl {

HL_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("flipX", &SpriteRenderer::_flipX)
        .Field("flipY", &SpriteRenderer::_flipY)
        .Field("maskInteraction", &SpriteRenderer::_maskInteraction);
    ReflectSorting(t.Base<Renderer2D>());
}

// The masked texture and its size and generation are left out, so a copy makes its own. Sharing
// the raw pointer would have both destructors destroy it.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer2D(other),
      _sprite(other._sprite),
      _color(other._color),
      _flipX(other._flipX),
      _flipY(other._flipY),
      _maskInteraction(other._maskInteraction) {}

SpriteRenderer::~SpriteRenderer() {
    ReleaseMaskedTexture();
}

// A texture from another generation is forgotten, not destroyed: SDL frees a renderer's textures
// together with the renderer, so the pointer may already be dead.
void SpriteRenderer::ReleaseMaskedTexture() {
    if (_maskedTexture.value && _maskedGeneration.value == RenderContext::generation())
        SDL_DestroyTexture(_maskedTexture.value);
    _maskedTexture = nullptr;
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
    Vec2 size = _sprite ? _sprite->worldSize() : Vec2{};
    Vec2 pivot = _sprite ? _sprite->pivot() : Vec2{0.5f, 0.5f};
    // A 2 x 1 sprite with pivot (0.25, 0) spans x -0.5 to 1.5. With flipX the same corners land at
    // 0.5 and -1.5, so the pivot stays put and the picture swings to its other side.
    Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Vec2 hi{lo.x + size.x, lo.y + size.y};
    // Flipping mirrors the quad about the pivot; texture coordinates stay with their corners.
    float sx = _flipX ? -1.0f : 1.0f, sy = _flipY ? -1.0f : 1.0f;
    Affine2D m = transform()->LocalToWorld();
    return {m.Apply({lo.x * sx, lo.y * sy}), m.Apply({hi.x * sx, lo.y * sy}),
            m.Apply({hi.x * sx, hi.y * sy}), m.Apply({lo.x * sx, hi.y * sy})};
}

Bounds SpriteRenderer::bounds() const {
    if (!_sprite) return {transform()->position(), {}};
    auto c = WorldCorners();
    return BoundsOfPoints(c.data(), 4);
}

// The outputs are written only when the result is true, so callers give them starting values. The
// view test uses the box around the corners, so a rotated sprite just outside the view can still
// pass.
bool SpriteRenderer::ScalesInView(const RenderView& view, float& screenScale, float& viewScale) const {
    if (!_sprite) return false;
    auto corners = WorldCorners();
    Bounds box = BoundsOfPoints(corners.data(), 4);
    if (!box.Intersects(view.visibleBounds())) return false;
    // Screen pixels per art pixel along the sprite's own axes.
    Vec2 p0 = view.ToPixel(corners[0]), p1 = view.ToPixel(corners[1]), p3 = view.ToPixel(corners[3]);
    // Edge lengths are measured between corners, so rotation does not change them. Art of 200 x
    // 100 shown at 400 x 300 pixels gives 2 and 3, and 2 is used. The floor of 1 keeps an empty
    // size from dividing by zero.
    Vec2 art = _sprite->pixelSize();
    // The smaller of the two: a sprite stretched along one axis is not rasterised huge.
    screenScale = std::min((p1 - p0).Magnitude() / std::max(art.x, 1.0f),
                           (p3 - p0).Magnitude() / std::max(art.y, 1.0f));
    viewScale = view.pixelsPerUnit / _sprite->pixelsPerUnit();
    return true;
}

// Answers whether the sprite covers the whole target with opaque pixels. Every test that fails
// gives false, including a tint alpha below 1 and any mask interaction, even if no mask overlaps.
bool SpriteRenderer::HidesView(const RenderView& view) const {
    if (!_sprite || _color.a < 1 || _maskInteraction != SpriteMaskInteraction::None) return false;
    auto corners = WorldCorners();
    Bounds box = BoundsOfPoints(corners.data(), 4);
    Bounds seen = view.visibleBounds();
    // A cheap first cut in world units. A rotated sprite's box can cover the view while its quad
    // does not, so the snapped pixel rectangle below decides.
    if (box.min().x > seen.min().x || box.min().y > seen.min().y || box.max().x < seen.max().x ||
        box.max().y < seen.max().y)
        return false;
    float screenScale = 1, viewScale = 1;
    if (!ScalesInView(view, screenScale, viewScale)) return false;
    Sprite::DrawSource source = _sprite->SourceFor(screenScale, viewScale);
    const Texture& picture = *source.texture;
    if (!picture.IsOpaqueInside()) return false;  // also while its pixels are not made yet
    std::optional<SnappedQuad> q = SnapQuad(view, source.rect, corners);
    if (!q) return false;
    const SDL_Rect& d = q->dst;
    if (picture.IsOpaque()) return d.x <= 0 && d.y <= 0 && d.x + d.w >= view.width && d.y + d.h >= view.height;
    // Translucent outer pixels: the whole unscaled picture, with them off the target.
    const bool isWholeUnscaled = source.rect.x == 0 && source.rect.y == 0 && source.rect.w == picture.width() &&
                                 source.rect.h == picture.height() && d.w == source.rect.w && d.h == source.rect.h;
    // The comparisons are strict to push at least one outer pixel off each side: in a view 800
    // wide, x -1 with width 802 passes, but x 0 with width 800 does not.
    return isWholeUnscaled && d.x < 0 && d.y < 0 && d.x + d.w > view.width && d.y + d.h > view.height;
}

void SpriteRenderer::Draw(const RenderView& view) {
    if (!_sprite || !view.renderer) return;
    float screenScale = 1, viewScale = 1;
    if (!ScalesInView(view, screenScale, viewScale)) return;
    Sprite::DrawSource source = _sprite->SourceFor(screenScale, viewScale);
    auto corners = WorldCorners();
    Bounds box = BoundsOfPoints(corners.data(), 4);

    SDL_Texture* texture = nullptr;
    PixelRect rect = source.rect;
    bool isMasked = false;
    if (_maskInteraction != SpriteMaskInteraction::None) {
        bool overlaps = false;
        for (SpriteMask* m : SpriteMask::enabledMasks())
            if (m->sprite() && m->bounds().Intersects(box)) overlaps = true;
        // Without an overlapping mask the coverage is zero, so an inside sprite shows nothing. An
        // outside sprite keeps its full alpha and takes the ordinary texture, which saves the work
        // per texel.
        if (!overlaps && _maskInteraction == SpriteMaskInteraction::VisibleInsideMask) return;
        isMasked = overlaps;
    }
    if (isMasked) {
        texture = MaskedTexture(source);
        // The masked texture holds just the source rectangle, so its own coordinates start at 0,
        // 0.
        rect = {0, 0, rect.w, rect.h};
    } else {
        texture = source.texture->NativeTexture();
    }
    if (!texture) return;
    DrawTexturedQuad(view, texture, rect, corners, _color, !isMasked && HidesView(view));
}

// The sprite's pixels with alpha multiplied by the mask coverage (see SpriteMask.h).
SDL_Texture* SpriteRenderer::MaskedTexture(const Sprite::DrawSource& source) {
    SDL_Renderer* r = RenderContext::renderer();
    PixelRect rect = source.rect;
    // The texture is reused from draw to draw while size and generation match. A new raster size,
    // as after a zoom, needs a new one.
    if (_maskedTexture.value && (_maskedGeneration.value != RenderContext::generation() ||
                                 _maskedW.value != rect.w || _maskedH.value != rect.h)) {
        if (_maskedGeneration.value == RenderContext::generation())
            SDL_DestroyTexture(_maskedTexture.value);
        _maskedTexture = nullptr;
    }
    if (!_maskedTexture.value) {
        _maskedTexture = SDL_CreateTexture(r, Texture::storageFormat, SDL_TEXTUREACCESS_STREAMING,
                                           rect.w, rect.h);
        if (!_maskedTexture.value) return nullptr;
        SDL_SetTextureBlendMode(_maskedTexture.value, SDL_BLENDMODE_BLEND);
        _maskedGeneration = RenderContext::generation();
        _maskedW = rect.w;
        _maskedH = rect.h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locked streaming memory need not hold the earlier picture, so the loop writes all four bytes
    // of each texel, even the transparent ones.
    if (SDL_LockTexture(_maskedTexture.value, nullptr, &pixels, &pitch) != 0) return nullptr;

    MaskSampler sampler(SpriteMask::enabledMasks());
    auto corners = WorldCorners();
    // The corners already carry flips, rotation and scale, so stepping along these two edges
    // places each texel where the quad will draw it.
    Vec2 origin = corners[0], ux = corners[1] - corners[0], uy = corners[3] - corners[0];
    bool isInside = _maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    SDL_Surface* src = source.texture->surface();
    for (int y = 0; y < rect.h; ++y) {
        const Uint8* in =
            static_cast<const Uint8*>(src->pixels) + (rect.y + y) * src->pitch + rect.x * 4;
        Uint8* out = static_cast<Uint8*>(pixels) + y * pitch;
        // Texture rows run down but v runs up, and the half samples texel centres: with 4 rows, y
        // 0 gives 0.875 and y 3 gives 0.125.
        float v = 1.0f - (y + 0.5f) / rect.h;
        for (int x = 0; x < rect.w; ++x, in += 4, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (in[3] == 0) {
                out[3] = 0;
                continue;
            }
            float u = (x + 0.5f) / rect.w;
            float coverage = sampler.CoverageAt(origin + ux * u + uy * v);
            float keep = isInside ? coverage : 1.0f - coverage;
            // Alpha 200 under coverage 0.25 becomes 50 inside and 150 outside.
            out[3] = static_cast<Uint8>(std::lround(in[3] * keep));
        }
    }
    SDL_UnlockTexture(_maskedTexture.value);
    return _maskedTexture.value;
}

}  // namespace hl
