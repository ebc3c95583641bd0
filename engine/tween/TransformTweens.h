#pragma once
// Tween shortcuts for Transforms: moves, rotations about the screen axis, scales and punches.
// Each tween's target key is the Transform and it stops silently when the object is destroyed.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace hl {

enum class RotateMode {
    Fast,           // to the absolute angle the short way round (at most 180 degrees)
    FastBeyond360,  // to the absolute angle exactly (720 turns twice)
    WorldAxisAdd,   // by the given angle, added to the current one (-360: one clockwise turn)
    LocalAxisAdd,   // the same: in 2D both axes are the screen's
};

template <>
struct EnumNames<RotateMode> {
    static constexpr std::array names{"Fast", "FastBeyond360", "WorldAxisAdd", "LocalAxisAdd"};
};

TweenPtr DOMove(Transform* t, Vec3 to, float duration);
TweenPtr DOMoveX(Transform* t, float to, float duration);
TweenPtr DOMoveY(Transform* t, float to, float duration);
TweenPtr DOLocalMove(Transform* t, Vec3 to, float duration);
TweenPtr DOLocalMoveX(Transform* t, float to, float duration);
TweenPtr DOLocalMoveY(Transform* t, float to, float duration);
// World z rotation in degrees.
TweenPtr DORotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOScale(Transform* t, Vec3 to, float duration);
TweenPtr DOScale(Transform* t, float to, float duration);
// Kicks the local scale by `punch` and swings back; always ends at the start scale.
TweenPtr DOPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
TweenPtr DOPunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);

// Links a tween to a component or object: target key and life token.
template <typename T>
TweenPtr LinkTween(TweenPtr tween, T* target) {
    tween->SetTarget(target);
    tween->SetLink(target->Life());
    return tween;
}

}  // namespace hl
