#pragma once
// An axis-aligned rectangle of the UI (origin bottom left, y up), in canvas reference units.
#include "engine/core/Math.h"

namespace hl {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The point at normalised coordinates (0, 0) = bottom left, (1, 1) = top right.
    Vec2 PointAt(Vec2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
};

}  // namespace hl
