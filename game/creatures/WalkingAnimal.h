#pragma once
// What the walking level animals (crocodile, beetle) share: the heading towards the destination,
// one walking step as a world-space body move, the arrival test and the look of an animal that
// faces left.
#include "engine/core/Math.h"

namespace hl {

class Rigidbody2D;
class SpriteRenderer;
class Transform;

namespace WalkingAnimal {

constexpr float _constArrivalDistance = 0.1f;

// Degrees about z from `from` towards `to` (atan2 of the difference).
float HeadingTowards(Vec3 from, Vec3 to);
// One physics step of walking at `speed` world units per second from the transform's world
// position towards `to` (no move when the distance is 0.00001 or less).
void StepTowards(Rigidbody2D& body, const Transform& transform, Vec3 to, float speed);
// Within 0.1 of the destination (2D).
bool HasArrived(const Transform& transform, Vec3 to);
// Turned by 180 degrees, an animal in the right half would walk upside down: flip it vertically
// there; elsewhere a horizontal flip is removed.
void FaceSprite(SpriteRenderer& sprite, float x);

}  // namespace WalkingAnimal
}  // namespace hl
