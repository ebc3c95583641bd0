#pragma once
// A capsule filling `size`: round ends along `direction` (a circle when the size is too short).
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEnums.h"

namespace hl {

class CapsuleCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<CapsuleCollider2D>& t);

    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(FixtureBuilder& builder) override;

private:
    Vec2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

}  // namespace hl
