#pragma once
// Small enums of the physics layer, with the names content files use for them.
#include <array>

#include "engine/assets/ReflectFwd.h"

namespace hl {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Discrete is the default. Continuous makes the body a Box2D bullet (swept against everything).
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class CapsuleDirection2D { Vertical, Horizontal };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};
template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::array names{"Force", "Impulse"};
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr std::array names{"Discrete", "Continuous"};
};
template <>
struct EnumNames<CapsuleDirection2D> {
    static constexpr std::array names{"Vertical", "Horizontal"};
};

}  // namespace hl
