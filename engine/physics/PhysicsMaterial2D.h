#pragma once
// Surface of a collider: friction (mixed as sqrt(a*b)) and bounciness (mixed as max(a, b)).
#include "engine/assets/ReflectFwd.h"

namespace hl {

struct PhysicsMaterial2D {
    static constexpr float _constDefaultFriction = 0.4f;
    static constexpr float _constDefaultBounciness = 0.0f;
    float friction = _constDefaultFriction;
    float bounciness = _constDefaultBounciness;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// {"friction": 0.2, "bounciness": 0.5}; missing keys keep their defaults.
template <>
struct FieldCodec<PhysicsMaterial2D> {
    static bool Read(const Json& j, PhysicsMaterial2D& out, LoadContext& ctx);
};

}  // namespace hl
