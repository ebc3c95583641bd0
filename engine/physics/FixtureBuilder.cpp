/*
 * Turns boxes, circles and edges given in a collider's local space into Box2D fixtures on one
 * body. The public calls map points through the frame, drop degenerate shapes and hand the rest to
 * Add, which creates the fixture, records it on the collider and notifies the contact tracker or
 * the rigidbody.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

FixtureBuilder::FixtureBuilder(Collider2D* collider, b2Body* body, const Affine2D& frame)
    : _collider(collider), _body(body), _frame(frame) {
    // The lengths of the frame's two axis vectors: a = 2, d = 3 with b = c = 0 gives 2 and 3, so
    // radii scale by 3.
    float sx = std::sqrt(frame.a * frame.a + frame.b * frame.b);
    float sy = std::sqrt(frame.c * frame.c + frame.d * frame.d);
    _maxScale = std::max(sx, sy);
}

void FixtureBuilder::AddBox(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    b2Vec2 corners[4] = {
        ToB2(_frame.Apply(center + Vec2{-h.x, -h.y})), ToB2(_frame.Apply(center + Vec2{h.x, -h.y})),
        ToB2(_frame.Apply(center + Vec2{h.x, h.y})), ToB2(_frame.Apply(center + Vec2{-h.x, h.y}))};
    // A box too thin for Box2D has no shape.
    b2Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    // A 0.0005 by 2 box passes the area test (0.001) but its short side squared is 2.5e-7, so it
    // is dropped.
    if (std::abs(b2Cross(e1, e2)) < 1e-6f || e1.LengthSquared() < 1e-6f ||
        e2.LengthSquared() < 1e-6f)
        return;
    b2PolygonShape shape;
    shape.Set(corners, 4);
    Add(shape, true);
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
    // A circle stays round under uneven scale: radius 0.5 with scales 2 and 3 becomes 1.5.
    float r = radius * _maxScale;
    if (r <= 1e-5f) return;
    b2CircleShape shape;
    shape.m_p = ToB2(_frame.Apply(center));
    shape.m_radius = r;
    Add(shape, true);
}

void FixtureBuilder::AddEdge(Vec2 a, Vec2 b, float radius) {
    b2Vec2 pa = ToB2(_frame.Apply(a)), pb = ToB2(_frame.Apply(b));
    if (b2DistanceSquared(pa, pb) < 1e-10f) return;
    b2EdgeShape shape;
    shape.SetTwoSided(pa, pb);
    shape.m_radius = std::max(b2_polygonRadius, radius * _maxScale);
    Add(shape, false);
}

void FixtureBuilder::Add(const b2Shape& shape, bool hasArea) {
    // Without a body, nothing is created or recorded.
    if (!_body) return;
    PhysicsMaterial2D m = _collider->EffectiveMaterial();
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // set below, so Box2D does not recompute the body's mass per shape
    def.friction = m.friction;
    def.restitution = m.bounciness;
    def.isSensor = _collider->isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(_collider);
    b2Fixture* f = _body->CreateFixture(&def);
    // SetDensity leaves the body's mass data alone; the new density counts only at the next mass
    // reset.
    if (hasArea) f->SetDensity(1.0f);
    _collider->_fixtures.value.push_back(f);
    ContactTracker& contacts = PhysicsWorld::Get().contacts();
    contacts.NoteShapeAdded(f);
    if (_body->GetType() != b2_dynamicBody)
        contacts.MarkFresh(f);
    else if (Rigidbody2D* rb = _collider->_body.value)
        rb->MarkMassDirty();
}

}  // namespace hl
