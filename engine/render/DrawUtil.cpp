#include "engine/render/DrawUtil.h"

#include <algorithm>
#include <cmath>

namespace hl {

Bounds BoundsOfPoints(const Vec2* points, int count) {
    if (count <= 0) return {};
    Vec2 lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return Bounds::FromMinMax(Vec3(lo), Vec3(hi));
}

TextureTint::TextureTint(SDL_Texture* texture, SDL_Color tint, bool isModulating, bool isOpaqueHere)
    : _texture(texture), _isModulating(isModulating) {
    if (!texture) return;
    SDL_GetTextureBlendMode(texture, &_blend);
    if (_blend == SDL_BLENDMODE_NONE && tint.a < 255)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else if (_blend == SDL_BLENDMODE_BLEND && tint.a == 255 && isOpaqueHere)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (!isModulating) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

TextureTint::~TextureTint() {
    if (!_texture) return;
    if (_isModulating) {
        SDL_SetTextureColorMod(_texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(_texture, 255);
    }
    SDL_SetTextureBlendMode(_texture, _blend);
}

namespace {

// A turned rectangle (its sides at right angles, a flip perhaps) as one rotated copy: SDL's
// software renderer turns the picture with linear filtering in one pass, where two textured
// triangles sample the nearest texel (jagged edges) at several times the cost a pixel.
bool CopyTurned(SDL_Renderer* r, SDL_Texture* texture, PixelRect rect, const std::array<Vec2, 4>& p, SDL_Color c) {
    const Vec2 across = p[1] - p[0], down = p[0] - p[3];  // the texture's x and y in pixels
    const float w = std::sqrt(across.x * across.x + across.y * across.y);
    const float h = std::sqrt(down.x * down.x + down.y * down.y);
    if (!(w > 0) || !(h > 0) || std::fabs(across.x * down.x + across.y * down.y) > 1e-3f * w * h) return false;
    const SDL_FRect dst{(p[0].x + p[2].x - w) / 2, (p[0].y + p[2].y - h) / 2, w, h};
    // Mirrored: flipped top to bottom, then turned by the angle of its x axis.
    const bool isMirrored = across.x * down.y - across.y * down.x < 0;
    const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const SDL_Rect src{rect.x, rect.y, rect.w, rect.h};
    // The tint puts the texture's blend mode back when it goes.
    TextureTint tinted(texture, c);
    // The corners the turned picture leaves are blended away, whatever the picture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(r, texture, &src, &dst, degrees, nullptr, isMirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

}  // namespace

std::optional<SnappedQuad> SnapQuad(const RenderView& view, PixelRect rect, const std::array<Vec2, 4>& worldCorners) {
    std::array<Vec2, 4> p;
    for (int i = 0; i < 4; ++i) p[i] = view.ToPixel(worldCorners[i]);
    constexpr float eps = 0.01f;
    bool isAxisAligned = std::fabs(p[0].y - p[1].y) < eps && std::fabs(p[0].x - p[3].x) < eps;
    if (!isAxisAligned) return std::nullopt;
    // Edges snap to whole pixels: a sprite drawn at its own size then takes SDL's unscaled
    // blit (a rectangle of 119.99 pixels would be stretched, slower and blurred).
    float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
    int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    SnappedQuad q;
    q.dst = {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
    if (q.dst.w <= 0 || q.dst.h <= 0) return std::nullopt;
    // Art rasterised for this size may round one pixel off the snapped edges: copy it whole.
    if (std::abs(q.dst.w - rect.w) <= 1) q.dst.w = rect.w;
    if (std::abs(q.dst.h - rect.h) <= 1) q.dst.h = rect.h;
    if (p[1].x < p[0].x) q.flip |= SDL_FLIP_HORIZONTAL;
    if (p[3].y > p[0].y) q.flip |= SDL_FLIP_VERTICAL;  // the texture's top lies below its bottom
    return q;
}

void DrawTexturedQuad(const RenderView& view, SDL_Texture* texture, PixelRect rect,
                      const std::array<Vec2, 4>& worldCorners, Color tint, bool isOpaqueHere) {
    SDL_Renderer* r = view.renderer;
    SDL_Color c = ToSDLColor(tint);
    if (c.a == 0) return;
    if (std::optional<SnappedQuad> q = SnapQuad(view, rect, worldCorners)) {
        SDL_Rect src{rect.x, rect.y, rect.w, rect.h};
        TextureTint tinted(texture, c, true, isOpaqueHere);
        SDL_RenderCopyEx(r, texture, &src, &q->dst, 0, nullptr, static_cast<SDL_RendererFlip>(q->flip));
        return;
    }
    // Rotated (or empty, which draws nothing).
    std::array<Vec2, 4> p;
    for (int i = 0; i < 4; ++i) p[i] = view.ToPixel(worldCorners[i]);
    if (CopyTurned(r, texture, rect, p, c)) return;
    // Sheared: two textured triangles.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = static_cast<float>(rect.x) / tw, u1 = static_cast<float>(rect.x + rect.w) / tw;
    float v0 = static_cast<float>(rect.y) / th, v1 = static_cast<float>(rect.y + rect.h) / th;
    SDL_Vertex v[4] = {
        {{p[0].x, p[0].y}, c, {u0, v1}},
        {{p[1].x, p[1].y}, c, {u1, v1}},
        {{p[2].x, p[2].y}, c, {u1, v0}},
        {{p[3].x, p[3].y}, c, {u0, v0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    TextureTint blending(texture, c, false);  // the vertices carry the tint
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
}

}  // namespace hl
