#pragma once
// The result of a cast: reads as false when nothing was hit.
#include "engine/core/Math.h"

namespace hl {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, or null
    Vec2 point;                        // world point of first contact
    Vec2 normal;                       // surface normal of the hit collider at the point
    Vec2 centroid;                     // centre of the cast shape at the moment of contact
    float distance = 0;                // along the cast direction; 0 when overlapping at the start
    float fraction = 0;                // distance / cast distance

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hl
