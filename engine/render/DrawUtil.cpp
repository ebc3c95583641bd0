#include "engine/render/DrawUtil.h"

#include <algorithm>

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
