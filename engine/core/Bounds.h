/*
 * Stores only centre and size and derives the corners on each call. The two overlap tests look at
 * x and y alone, while Encapsulate grows the box in z as well.
 */
#pragma once
// An axis-aligned box given by its centre and its size (world or local units).
#include <algorithm>

#include "engine/core/Math.h"

namespace hl {

struct Bounds {
    Vec3 center;
    Vec3 size;

    Bounds() = default;
    Bounds(Vec3 c, Vec3 s) : center(c), size(s) {}
    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }

    // Points on the edge count as inside.
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
    }
    // The old box always stays covered, so begin with one placed at the first point. In x, centre
    // 0 and size 2 grown to reach 3 become centre 1 and size 4.
    void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace hl
