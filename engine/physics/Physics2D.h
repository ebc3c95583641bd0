#pragma once
// Global physics settings and queries: the layer collision matrix, casts and overlap tests.
//
// Queries see every enabled collider, triggers included, whose object's layer is in the mask.
// Transforms moved by code since the last step are taken into account.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace hl {

class Collider2D;

class Physics2D {
public:
    static constexpr int _constAllLayers = LayerMask::_constAllLayers;

    // Colliders on layers a and b never touch (while ignored).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Asked for every kinematic contact every step: inline.
    static bool GetIgnoreLayerCollision(int layerA, int layerB) {
        if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
        return (s_ignoreRows[layerA] >> layerB) & 1u;
    }
    static bool ShouldLayersCollide(int layerA, int layerB) {
        return !GetIgnoreLayerCollision(layerA, layerB);
    }

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // Sweeps a circle from origin along direction over distance; the first hit. A zero direction
    // (or distance) tests the circle at the origin and reports any collider it overlaps.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   int layerMask = _constAllLayers);
    // Every collider the sweep meets, nearest first.
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance,
                                                   int layerMask = _constAllLayers);
    // A box of size, rotated by angleDeg, swept like CircleCast.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                float distance, int layerMask = _constAllLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                int layerMask = _constAllLayers);
    // A collider whose shape contains the point (edges never do), or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = _constAllLayers);
    static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = _constAllLayers);

    // Back to the defaults: no layer ignored, gravity (0, -9.81).
    static void ResetSettings();

private:
    // Bit b of row a set: layers a and b ignore each other.
    static inline std::array<std::uint32_t, 32> s_ignoreRows{};
};

}  // namespace hl
