#pragma once
// Aiming rules shared by the flying attackers: turning a body towards a point and the angle a
// poison drop leaves at.
#include "engine/core/Math.h"

namespace hl {

class Rigidbody2D;
class Transform;

// Turns the body a fifth of the way (per second of fixed steps) towards the point, the short way
// round.
void LookAtTargetOnZAxis(Rigidbody2D* body, Vec2 targetToLookAt);

// The unsigned angle in degrees between the shooter's up axis and the line from the shooter to
// the target, negated when the shooter's sprite is flipped horizontally; 0 when the two points
// coincide.
float PoisonAngleTowards(const Transform* shooter, Vec3 target, bool isFlippedX);

}  // namespace hl
