#pragma once
// Drawing primitives of the UI, in screen pixels with the origin at the bottom left. Axis-aligned
// quads go through SDL_RenderCopyF (fast on the software renderer); rotated quads and polygons
// become textured triangles.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hl {

// What a graphic needs to draw itself: its own-space rect, the map to screen pixels, the
// combined alpha of its canvas groups and the canvas scale factor (screen pixels per unit).
struct UiDrawArgs {
    SDL_Renderer* renderer = nullptr;
    Affine2D toScreen;
    UiRect rect;
    float alpha = 1;
    float scaleFactor = 1;
    int screenHeight = 0;
};

class UiDraw {
public:
    // `source` is in texture pixels (origin top left); corners: BL, BR, TR, TL in screen pixels.
    static void Quad(const UiDrawArgs& args, SDL_Texture* texture, PixelRect source,
                     const std::array<Vec2, 4>& corners, Color color);
    // A convex polygon as a fan around points[0]; uvs 0..1 of the texture (origin top left).
    // Without a texture the polygon is filled with the colour.
    static void Fan(const UiDrawArgs& args, SDL_Texture* texture, const std::vector<Vec2>& points,
                    const std::vector<Vec2>& uvs, Color color);
    // The rect `r` of a graphic's own space as screen corners.
    static std::array<Vec2, 4> Corners(const UiDrawArgs& args, const UiRect& r);
    // Whether Quad with these arguments, given an opaque picture (`isTextured`) or an opaque
    // colour, replaces every pixel of a `width` x `height` target: axis-aligned and covering it.
    static bool QuadCoversTarget(const UiDrawArgs& args, bool isTextured, PixelRect source,
                                 const std::array<Vec2, 4>& corners, int width, int height);
};

}  // namespace hl
