/*
 * Computes an eased turn of a body towards a point and a signed shooting angle, in degrees and
 * without keeping state.
 */
#include "game/creatures/CreatureAiming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

void LookAtTargetOnZAxis(Rigidbody2D* body, Vec2 targetToLookAt) {
    if (!body) return;
    Vec2 p = body->transform()->position().xy();
    float a = std::atan2(targetToLookAt.y - p.y, targetToLookAt.x - p.x) * kRadToDeg;
    float r = body->rotation();
    // Wraps the difference into 0 to 360, then into -180 to 180. From 170 to -170 the raw -340
    // becomes 20, a short turn.
    float d = (a - r) - 360.0f * std::floor((a - r) / 360.0f);
    if (d > 180.0f) d -= 360.0f;
    float t = std::clamp(Time::fixedDeltaTime() * 5.0f, 0.0f, 1.0f);
    body->MoveRotation(r + t * d);
}

float PoisonAngleTowards(const Transform* shooter, Vec3 target, bool isFlippedX) {
    if (!shooter) return 0;
    Vec3 t = target - shooter->position();
    Vec2 up2 = shooter->up();
    Vec3 u(up2.x, up2.y, 0);
    float denominator = std::sqrt(t.SqrMagnitude() * u.SqrMagnitude());
    // Avoids dividing by zero.
    if (denominator < 1e-15f) return 0;
    float angle = std::acos(std::clamp(Vec3::Dot(t, u) / denominator, -1.0f, 1.0f)) * kRadToDeg;
    return isFlippedX ? -angle : angle;
}

}  // namespace hl
