/*
 * Supplies a single circle fixture for the base to build, and asks for a rebuild when the radius
 * really changes, whether loaded or set from code.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/FixtureBuilder.h"

namespace hl {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    ReflectCommon(t.Base<Collider2D>());
    t.Custom("radius", [](CircleCollider2D& c, const Json& j, LoadContext& ctx) {
        float v = 0;
        if (!ReadNonNegative(j, v, ctx)) return false;
        c.SetRadius(v);
        return true;
    });
}
HL_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float radius) {
    // Clamped before the comparison, so setting -1 on a circle of radius 0 counts as no change.
    radius = std::max(radius, 0.0f);
    if (radius == _radius) return;
    _radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(FixtureBuilder& builder) { builder.AddCircle(offset(), _radius); }

}  // namespace hl
