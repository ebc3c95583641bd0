/*
 * Applies lift, drag and flow to dynamic bodies overlapping the object's trigger colliders.
 * Enabling registers the effector with the physics world and disabling removes it. ApplyForces
 * first collects the overlapping fixtures, then sums their submerged areas per body, and finally
 * applies forces once per body. Nothing is kept between calls, so the result depends on the
 * current poses and settings.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

void BuoyancyEffector2D::Reflect(TypeBuilder<BuoyancyEffector2D>& t) {
    t.Field("surfaceLevel", &BuoyancyEffector2D::_surfaceLevel)
        .Field("density", &BuoyancyEffector2D::_density)
        .Field("linearDrag", &BuoyancyEffector2D::_linearDrag)
        .Field("angularDrag", &BuoyancyEffector2D::_angularDrag)
        .Field("flowAngle", &BuoyancyEffector2D::_flowAngle)
        .Field("flowMagnitude", &BuoyancyEffector2D::_flowMagnitude);
}
HL_REGISTER_COMPONENT(BuoyancyEffector2D);

void BuoyancyEffector2D::OnEnable() { PhysicsWorld::Get().AddEffector(this); }
void BuoyancyEffector2D::OnDisable() { PhysicsWorld::Get().RemoveEffector(this); }

// Only the y of the transformed point is used, so the surface stays level in the world even when
// the object is rotated.
float BuoyancyEffector2D::SurfaceLevelWorld() const {
    return transform()->TransformPoint({0, _surfaceLevel}).y;
}

namespace {

struct Immersion {
    float submergedArea = 0;
    float totalArea = 0;
    b2Vec2 buoyancyPoint = b2Vec2_zero;  // area-weighted
};

// With density 1 the computed mass equals the area; edges and chains enclose none and count as 0.
float AreaOf(const b2Fixture* f) {
    if (f->GetType() == b2Shape::e_edge || f->GetType() == b2Shape::e_chain) return 0;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    return md.mass;
}

class WaterQuery : public b2QueryCallback {
public:
    WaterQuery(b2Fixture* water, std::vector<b2Fixture*>& found, std::unordered_set<b2Fixture*>& seen)
        : _water(water), _found(found), _seen(seen) {}
    // Returning true keeps the query going, so a rejected fixture does not end the search.
    bool ReportFixture(b2Fixture* f) override {
        b2Body* body = f->GetBody();
        if (body->GetType() != b2_dynamicBody || f->IsSensor() || body == _water->GetBody())
            return true;
        const Collider2D* a = ColliderOf(_water);
        const Collider2D* b = ColliderOf(f);
        if (a && b &&
            !Physics2D::ShouldLayersCollide(a->gameObject()->layer(), b->gameObject()->layer()))
            return true;
        // The query matches boxes only, so the real shapes are tested here. The insert comes last
        // and admits a fixture once, even if it touches several water fixtures; otherwise its lift
        // would be counted twice.
        if (b2TestOverlap(_water->GetShape(), 0, f->GetShape(), 0,
                          _water->GetBody()->GetTransform(), body->GetTransform()) &&
            _seen.insert(f).second)
            _found.push_back(f);
        return true;
    }

private:
    b2Fixture* _water;
    std::vector<b2Fixture*>& _found;  // in the broad phase's order, never by address
    std::unordered_set<b2Fixture*>& _seen;
};

}  // namespace

void BuoyancyEffector2D::ApplyForces() {
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<b2Fixture*> inside;
    std::unordered_set<b2Fixture*> seen;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) {
        if (!c->isTrigger() || !c->isActiveAndEnabled()) continue;
        for (b2Fixture* water : c->fixtures()) {
            WaterQuery query(water, inside, seen);
            world.native()->QueryAABB(&query, TightAABB(water));
        }
    }
    if (inside.empty()) return;
    float surface = SurfaceLevelWorld();
    // Sums per body in a fixed order, so the forces repeat bit for bit.
    std::vector<std::pair<b2Body*, Immersion>> bodies;
    std::unordered_map<b2Body*, std::size_t> slotOf;
    for (b2Fixture* f : inside) {
        b2AABB box = TightAABB(f);
        float height = box.upperBound.y - box.lowerBound.y;
        // A box from y 0 to 2 with the surface at 1.5 gives 0.75. A nearly flat box would divide
        // by about zero, so it counts as wholly in or out.
        float share = height > 1e-6f ? (surface - box.lowerBound.y) / height
                                     : (box.lowerBound.y < surface ? 1.0f : 0.0f);
        share = std::clamp(share, 0.0f, 1.0f);
        if (share <= 0) continue;
        auto [slot, isNew] = slotOf.try_emplace(f->GetBody(), bodies.size());
        if (isNew) bodies.emplace_back(f->GetBody(), Immersion{});
        Immersion& im = bodies[slot->second].second;
        float area = AreaOf(f) * share;
        im.submergedArea += area;
        float submergedTop = std::min(surface, box.upperBound.y);
        // Middle of the submerged part: in the same example (0 + 1.5) / 2 = 0.75. Weighting by
        // area lets the later division yield one point for the whole body.
        b2Vec2 centre(box.GetCenter().x, (box.lowerBound.y + submergedTop) * 0.5f);
        im.buoyancyPoint += area * centre;
    }
    float g = world.gravity().Magnitude();
    float flowRad = _flowAngle * kDegToRad;
    b2Vec2 flowDir(std::cos(flowRad), std::sin(flowRad));
    for (auto& [body, im] : bodies) {
        // Counts all the body's fixtures, including those outside the fluid, so a body with one of
        // two equal boxes fully submerged gets a share of 0.5.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) im.totalArea += AreaOf(f);
        // A body made only of edges or chains has no area; it gets full drag but no lift.
        float share = im.totalArea > 0 ? std::clamp(im.submergedArea / im.totalArea, 0.0f, 1.0f) : 1.0f;
        if (im.submergedArea > 0) {
            b2Vec2 point = (1.0f / im.submergedArea) * im.buoyancyPoint;
            float lift = _density * im.submergedArea * g * body->GetGravityScale();
            body->ApplyForce(b2Vec2(0, lift), point, true);
        }
        float mass = body->GetMass();
        // Scaling by mass makes the slowdown independent of it: drag 1.5, share 0.5 and speed 4
        // decelerate by 3. Inertia does the same for spin below.
        body->ApplyForceToCenter(-(_linearDrag * share * mass) * body->GetLinearVelocity(), true);
        body->ApplyTorque(-_angularDrag * share * body->GetInertia() * body->GetAngularVelocity(),
                          true);
        if (_flowMagnitude != 0)
            body->ApplyForceToCenter((_flowMagnitude * share) * flowDir, true);
    }
}

}  // namespace hl
