#include "game/creatures/WalkingAnimal.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace hl::WalkingAnimal {

namespace {
constexpr float _constMinMoveLength = 0.00001f;
constexpr float _constRadToDeg = 57.29577951308232f;
}  // namespace

float HeadingTowards(Vec3 from, Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * _constRadToDeg;
}

void StepTowards(Rigidbody2D& body, const Transform& transform, Vec3 to, float speed) {
    Vec3 from = transform.position();
    Vec3 difference = to - from;
    float length = difference.Magnitude();
    Vec3 direction = length > _constMinMoveLength ? difference * (1.0f / length) : Vec3();
    Vec3 target = from + direction * (speed * Time::fixedDeltaTime());
    body.MovePosition(target.xy());
}

bool HasArrived(const Transform& transform, Vec3 to) {
    return Vec2::Distance(transform.position().xy(), to.xy()) <= _constArrivalDistance;
}

void FaceSprite(SpriteRenderer& sprite, float x) {
    if (x > 0) {
        if (!sprite.flipY()) sprite.SetFlipY(true);
    } else if (sprite.flipX()) {
        sprite.SetFlipX(false);
    }
}

}  // namespace hl::WalkingAnimal
