#include "engine/ui/UiDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawUtil.h"

namespace hl {

std::array<Vec2, 4> UiDraw::Corners(const UiDrawArgs& args, const UiRect& r) {
    const Affine2D& m = args.toScreen;
    return {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
            m.Apply({r.x, r.y + r.height})};
}

void UiDraw::Quad(const UiDrawArgs& args, SDL_Texture* texture, PixelRect source,
                  const std::array<Vec2, 4>& corners, Color color) {
    SDL_Renderer* r = args.renderer;
    SDL_Color c = ToSDLColor(color);
    if (!r || c.a == 0 || source.w <= 0 || source.h <= 0) return;
    float h = static_cast<float>(args.screenHeight);
    std::array<Vec2, 4> p;
    for (int i = 0; i < 4; ++i) p[i] = {corners[i].x, h - corners[i].y};
    constexpr float eps = 0.01f;
    bool isAxisAligned = std::fabs(p[0].y - p[1].y) < eps && std::fabs(p[0].x - p[3].x) < eps;
    if (texture && isAxisAligned) {
        SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                      std::fabs(p[1].x - p[0].x), std::fabs(p[3].y - p[0].y)};
        // Art rasterised for this size is copied whole, on whole pixels, without scaling.
        if (std::fabs(dst.w - source.w) <= 1 && std::fabs(dst.h - source.h) <= 1)
            dst = {std::round(dst.x + (dst.w - source.w) / 2), std::round(dst.y + (dst.h - source.h) / 2),
                   static_cast<float>(source.w), static_cast<float>(source.h)};
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect src{source.x, source.y, source.w, source.h};
        TextureTint tinted(texture, c);
        SDL_RenderCopyExF(r, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (!texture && isAxisAligned) {
        // A plain coloured rectangle (a full-screen panel behind a loading screen, say) is a fill:
        // the software renderer draws triangles pixel by pixel, many times slower.
        float x0 = std::round(std::min(p[0].x, p[1].x)), x1 = std::round(std::max(p[0].x, p[1].x));
        float y0 = std::round(std::min(p[0].y, p[3].y)), y1 = std::round(std::max(p[0].y, p[3].y));
        if (x1 <= x0 || y1 <= y0) return;
        SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(r, &previous);
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_FRect fill{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(r, &fill);
        SDL_SetRenderDrawBlendMode(r, previous);
        return;
    }
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (texture) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        u0 = static_cast<float>(source.x) / tw;
        u1 = static_cast<float>(source.x + source.w) / tw;
        v0 = static_cast<float>(source.y) / th;
        v1 = static_cast<float>(source.y + source.h) / th;
    }
    Fan(args, texture, {corners[0], corners[1], corners[2], corners[3]},
        {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, color);
}

void UiDraw::Fan(const UiDrawArgs& args, SDL_Texture* texture, const std::vector<Vec2>& points,
                 const std::vector<Vec2>& uvs, Color color) {
    SDL_Renderer* r = args.renderer;
    SDL_Color c = ToSDLColor(color);
    if (!r || c.a == 0 || points.size() < 3) return;
    float h = static_cast<float>(args.screenHeight);
    std::vector<SDL_Vertex> v(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        v[i] = {{points[i].x, h - points[i].y}, c, {uv.x, uv.y}};
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    if (!texture) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    TextureTint blending(texture, c, false);  // the vertices carry the tint
    SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace hl
