#pragma once
// A rectangle of `size` centred at `offset` in the object's local frame.
#include "engine/physics/Collider2D.h"

namespace hl {

class BoxCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(FixtureBuilder& builder) override;

private:
    Vec2 _size{1, 1};
};

}  // namespace hl
