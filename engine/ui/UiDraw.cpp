/*
 * Turns rects and polygons in bottom-left screen pixels into SDL draw calls, whose rows start at
 * the top. Callers map a rect to four corners with Corners and pass them to Quad, which flips them
 * with ToRows and picks one of three routes: a texture copy, a plain fill, or two triangles
 * through Fan when the quad is rotated. QuadCoversTarget draws nothing but uses the same CopyRect
 * and FillRect as Quad, so its answer matches the pixels Quad would touch. A change to the
 * rounding in those helpers therefore affects both drawing and the cover test.
 */
#include "engine/ui/UiDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawUtil.h"

namespace hl {

// The corner order matters: later code reads index 0 as bottom left, 1 as bottom right and 3 as
// top left to get size, flips and texture coordinates.
std::array<Vec2, 4> UiDraw::Corners(const UiDrawArgs& args, const UiRect& r) {
    const Affine2D& m = args.toScreen;
    return {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
            m.Apply({r.x, r.y + r.height})};
}

namespace {

constexpr float _constAxisEpsilon = 0.01f;

// Corners flipped to the renderer's rows (origin top left); whether they are axis-aligned.
bool ToRows(const UiDrawArgs& args, const std::array<Vec2, 4>& corners, std::array<Vec2, 4>& p) {
    float h = static_cast<float>(args.screenHeight);
    // On a screen 1080 high, y = 100 from the bottom becomes row 980.
    for (int i = 0; i < 4; ++i) p[i] = {corners[i].x, h - corners[i].y};
    // The bottom edge must be level and the left edge upright. Half a turn or a mirrored quad
    // still passes, while a quarter turn fails and is drawn as triangles.
    return std::fabs(p[0].y - p[1].y) < _constAxisEpsilon && std::fabs(p[0].x - p[3].x) < _constAxisEpsilon;
}

// Where an axis-aligned picture goes: art rasterised for this size is copied whole, on whole
// pixels, without scaling.
SDL_FRect CopyRect(const std::array<Vec2, 4>& p, PixelRect source) {
    SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                  std::fabs(p[3].y - p[0].y)};
    // Within one pixel of the source size, the picture keeps its own size and is centred on the
    // wanted place. A source 100 wide wanted at x = 10 with width 100.4 goes to round(10 + 0.2) =
    // 10, still 100 wide.
    if (std::fabs(dst.w - source.w) <= 1 && std::fabs(dst.h - source.h) <= 1)
        dst = {std::round(dst.x + (dst.w - source.w) / 2), std::round(dst.y + (dst.h - source.h) / 2),
               static_cast<float>(source.w), static_cast<float>(source.h)};
    return dst;
}

// Where an axis-aligned plain rectangle is filled: on whole pixels.
SDL_FRect FillRect(const std::array<Vec2, 4>& p) {
    // The edges are rounded, not the size, so rectangles sharing an edge meet without a gap or
    // overlap. From 10.4 to 20.6 fills 10 to 21, a width of 11.
    float x0 = std::round(std::min(p[0].x, p[1].x)), x1 = std::round(std::max(p[0].x, p[1].x));
    float y0 = std::round(std::min(p[0].y, p[3].y)), y1 = std::round(std::max(p[0].y, p[3].y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool UiDraw::QuadCoversTarget(const UiDrawArgs& args, bool isTextured, PixelRect source,
                              const std::array<Vec2, 4>& corners, int width, int height) {
    std::array<Vec2, 4> p;
    if (!ToRows(args, corners, p) || (isTextured && (source.w <= 0 || source.h <= 0))) return false;
    const SDL_FRect d = isTextured ? CopyRect(p, source) : FillRect(p);
    const bool isWhole = d.x == std::round(d.x) && d.y == std::round(d.y) && d.w == std::round(d.w) &&
                         d.h == std::round(d.h);
    // A scaled copy off whole pixels is rounded by the renderer: asked to overlap by a pixel.
    const float margin = isWhole ? 0.0f : 1.0f;
    // On a target 1920 wide, a fractional copy must start at -1 or less and reach 1921; a
    // whole-pixel one needs only 0 and 1920.
    return d.x <= -margin && d.y <= -margin && d.x + d.w >= width + margin && d.y + d.h >= height + margin;
}

void UiDraw::Quad(const UiDrawArgs& args, SDL_Texture* texture, PixelRect source,
                  const std::array<Vec2, 4>& corners, Color color) {
    SDL_Renderer* r = args.renderer;
    SDL_Color c = ToSDLColor(color);
    if (!r || c.a == 0 || source.w <= 0 || source.h <= 0) return;
    std::array<Vec2, 4> p;
    const bool isAxisAligned = ToRows(args, corners, p);
    if (texture && isAxisAligned) {
        const SDL_FRect dst = CopyRect(p, source);
        // The destination rect keeps only a smallest corner and absolute sizes, so mirroring is
        // read back from the corner order. Half a turn sets both flips.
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
        const SDL_FRect fill = FillRect(p);
        // A rectangle thinner than a pixel can round to nothing, such as 10.1 to 10.4.
        if (fill.w <= 0 || fill.h <= 0) return;
        SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(r, &previous);
        // An opaque colour simply overwrites, so blending is needed only below alpha 255. The
        // renderer's earlier mode is put back after the fill.
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &fill);
        SDL_SetRenderDrawBlendMode(r, previous);
        return;
    }
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (texture) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // A source at x = 64, 64 wide, in a texture 256 wide gives u from 0.25 to 0.5.
        u0 = static_cast<float>(source.x) / tw;
        u1 = static_cast<float>(source.x + source.w) / tw;
        v0 = static_cast<float>(source.y) / th;
        v1 = static_cast<float>(source.y + source.h) / th;
    }
    // Texture rows run downwards, so the bottom corners take v1 and the top ones v0.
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
        // The uv list may be shorter than the points, as for an untextured polygon; the rest get a
        // default value.
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        v[i] = {{points[i].x, h - points[i].y}, c, {uv.x, uv.y}};
    }
    std::vector<int> indices;
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    // Without a texture, SDL blends geometry by the renderer's draw mode, so it must be set for
    // the vertex alpha to count.
    if (!texture) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    TextureTint blending(texture, c, false);  // the vertices carry the tint
    SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace hl
