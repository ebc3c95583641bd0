#pragma once
// Conversions between engine values and Box2D values (internal to the physics layer).
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace hl {

class Collider2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(const b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

// The rigid placement (no scale) at a world position and rotation in degrees.
inline Affine2D PoseAffine(Vec2 p, float degrees) {
    float r = degrees * kDegToRad;
    Affine2D m;
    m.a = std::cos(r);
    m.b = std::sin(r);
    m.c = -m.b;
    m.d = m.a;
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

inline bool NearlyEqual(const Affine2D& x, const Affine2D& y, float eps = 1e-6f) {
    return std::abs(x.a - y.a) < eps && std::abs(x.b - y.b) < eps && std::abs(x.c - y.c) < eps &&
           std::abs(x.d - y.d) < eps && std::abs(x.tx - y.tx) < eps && std::abs(x.ty - y.ty) < eps;
}

// Tight box of one child of a fixture's shape at the body's current pose (polygons without skin).
inline b2AABB TightAABB(const b2Fixture* f, int child = 0) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
    if (f->GetShape()->GetType() == b2Shape::e_polygon) {
        float r = f->GetShape()->m_radius;
        box.lowerBound += b2Vec2(r, r);
        box.upperBound -= b2Vec2(r, r);
    }
    return box;
}

}  // namespace hl
