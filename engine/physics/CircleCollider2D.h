#pragma once
// A circle of `radius` centred at `offset`; the radius scales with the larger axis scale.
#include "engine/physics/Collider2D.h"

namespace hl {

class CircleCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);

    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(FixtureBuilder& builder) override;

private:
    float _radius = 0.5f;
};

}  // namespace hl
