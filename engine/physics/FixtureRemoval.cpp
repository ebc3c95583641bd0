#include "engine/physics/FixtureRemoval.h"

#include <cstring>
#include <utility>

namespace hl {
namespace {

bool SameBits(b2Vec2 a, b2Vec2 b) { return std::memcmp(&a, &b, sizeof(b2Vec2)) == 0; }

// Sets the linear velocity to exactly `v` without waking the body or restarting its sleep timer
// (SetLinearVelocity with a non-zero value does both). An impulse at the centre with a mass of 1
// adds exactly its own value, and -0 + x is x for every x.
void SetVelocityQuietly(b2Body* body, b2Vec2 v) {
    if (b2Dot(v, v) == 0.0f || !body->IsAwake()) {
        body->SetLinearVelocity(v);  // zero: no wake
        return;
    }
    b2MassData real;
    body->GetMassData(&real);
    b2MassData unit = real;
    unit.mass = 1.0f;
    unit.I = 0.0f;
    body->SetMassData(&unit);  // the same centre: adds w x 0, which v already holds
    body->SetLinearVelocity(b2Vec2(-0.0f, -0.0f));
    body->ApplyLinearImpulseToCenter(v, false);
    body->ResetMassData();  // the shapes' mass again; adds w x 0 once more
}

}  // namespace

void DestroyFixtures(b2Body* body, const std::vector<b2Fixture*>& fixtures) {
    bool massless = fixtures.size() >= 2 && body->GetType() == b2_dynamicBody;
    for (std::size_t i = 0; massless && i < fixtures.size(); ++i)
        massless = fixtures[i]->GetDensity() == 0.0f;
    if (!massless) {
        for (b2Fixture* f : fixtures) body->DestroyFixture(f);
        return;
    }
    // Each recomputation Box2D makes moves the centre to the shapes' centre and adds
    // w x (new centre - old centre) to the velocity; with the same shapes keeping their mass,
    // the first one moves it (if at all) and the later ones add w x 0.
    b2Vec2 velocity = body->GetLinearVelocity();
    float spin = body->GetAngularVelocity();
    b2Vec2 centerBefore = body->GetWorldCenter();
    std::vector<std::pair<b2Fixture*, float>> massive;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0.0f) continue;
        massive.emplace_back(f, f->GetDensity());
        f->SetDensity(0.0f);  // recomputations now skip it
    }
    for (b2Fixture* f : fixtures) body->DestroyFixture(f);
    for (auto [f, density] : massive) f->SetDensity(density);
    body->ResetMassData();
    b2Vec2 target = velocity;
    target += b2Cross(spin, body->GetWorldCenter() - centerBefore);
    target += b2Cross(spin, b2Vec2_zero);
    if (!SameBits(body->GetLinearVelocity(), target)) SetVelocityQuietly(body, target);
}

}  // namespace hl
