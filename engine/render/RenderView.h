#pragma once
// How one camera maps the world onto the pixels of the target being drawn: used by renderers
// while a camera draws. Pixel y grows downwards here (SDL's convention).
#include "engine/core/Math.h"
#include "engine/core/Bounds.h"

struct SDL_Renderer;

namespace hl {

struct RenderView {
    SDL_Renderer* renderer = nullptr;
    Vec2 cameraPosition;        // world point at the centre of the target
    float pixelsPerUnit = 1;    // target pixels per world unit
    int width = 0, height = 0;  // target size in pixels
    int cullingMask = -1;

    Vec2 ToPixel(Vec2 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
    }
    // The visible world rectangle.
    Bounds visibleBounds() const {
        return {Vec3(cameraPosition), Vec3(width / pixelsPerUnit, height / pixelsPerUnit, 0)};
    }
};

}  // namespace hl
