/*
 * Turns a size and a direction into one or three fixtures. Loaded values pass through the same
 * setters as values set from code, and a setter that sees a real change calls the base's Rebuild,
 * which only marks the shapes as pending. BuildShapes runs when the base carries out that pending
 * build.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/FixtureBuilder.h"

namespace hl {

void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
    ReflectCommon(t.Base<Collider2D>());
    t.Custom("size", [](CapsuleCollider2D& c, const Json& j, LoadContext& ctx) {
        Vec2 v;
        if (!ReadSize(j, v, ctx)) return false;
        c.SetSize(v);
        return true;
    });
    t.Custom("direction", [](CapsuleCollider2D& c, const Json& j, LoadContext& ctx) {
        CapsuleDirection2D d{};
        if (!FieldCodec<CapsuleDirection2D>::Read(j, d, ctx)) return false;
        c.SetDirection(d);
        return true;
    });
}
HL_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (size.x == _size.x && size.y == _size.y) return;
    _size = size;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == _direction) return;
    _direction = direction;
    Rebuild();
}

// Two end circles and the box between them (Box2D has no capsule shape).
void CapsuleCollider2D::BuildShapes(FixtureBuilder& builder) {
    bool vertical = _direction == CapsuleDirection2D::Vertical;
    float across = std::abs(vertical ? _size.x : _size.y);
    float along = std::abs(vertical ? _size.y : _size.x);
    // Half the shorter side, so the round ends never reach beyond the size.
    float radius = std::min(across, along) * 0.5f;
    // The default 0.5 by 1 vertical capsule gets radius 0.25 and half 0.25: circles 0.25 above and
    // below the centre, with a 0.5 by 0.5 box between them.
    float half = std::max(0.0f, along * 0.5f - radius);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 c = offset();
    if (half <= 1e-5f) {
        builder.AddCircle(c, radius);
        return;
    }
    builder.AddCircle(c + axis * half, radius);
    builder.AddCircle(c - axis * half, radius);
    builder.AddBox(c, vertical ? Vec2{radius * 2, half * 2} : Vec2{half * 2, radius * 2});
}

}  // namespace hl
