#pragma once
// Creates the native shapes of one collider on its body, in the collider-to-body frame
// (internal to the physics layer). Shapes are created without density so Box2D does not
// recompute the body's mass per shape; the body applies its mass once before the next step.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Shape;

namespace hl {

class Collider2D;

class FixtureBuilder {
public:
    FixtureBuilder(Collider2D* collider, b2Body* body, const Affine2D& frame);

    // Local coordinates of the collider's object (offset already added by the caller).
    void AddBox(Vec2 center, Vec2 size);
    void AddCircle(Vec2 center, float radius);
    void AddEdge(Vec2 a, Vec2 b, float radius);
    // Largest axis scale of the frame (radii scale with it).
    float MaxScale() const { return _maxScale; }

private:
    void Add(const b2Shape& shape, bool hasArea);

    Collider2D* _collider;
    b2Body* _body;
    Affine2D _frame;
    float _maxScale = 1;
};

}  // namespace hl
