/*
 * Keeps a box size and hands it, with the collider's offset, to the fixture builder; sizes read
 * from JSON and sizes set in code both pass through SetSize, which triggers the rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/FixtureBuilder.h"

namespace hl {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    ReflectCommon(t.Base<Collider2D>());
    t.Custom("size", [](BoxCollider2D& c, const Json& j, LoadContext& ctx) {
        Vec2 v;
        if (!ReadSize(j, v, ctx)) return false;
        c.SetSize(v);
        return true;
    });
}
HL_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vec2 size) {
    // An unchanged size returns early, so setting it repeatedly costs no rebuild.
    if (size.x == _size.x && size.y == _size.y) return;
    _size = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(FixtureBuilder& builder) { builder.AddBox(offset(), _size); }

}  // namespace hl
