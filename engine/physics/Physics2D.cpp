/*
 * Answers casts and overlap tests against the Box2D world and edits the layer collision matrix.
 * Each query first syncs transforms, so objects moved by code are found where they now are. Circle
 * and box casts share CastShape, which gathers candidates by bounding box, tests each one exactly,
 * then sorts and keeps one hit per collider. OverlapCircle is a circle cast without movement,
 * while Raycast and OverlapPoint use Box2D's own ray and point tests.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {
namespace {

// Keeps an infinite distance finite; infinity times a zero direction component would be NaN.
constexpr float _constMaxCastDistance = 1e5f;

// Fixtures without a collider never match, so MakeHit can use the collider of any fixture that
// passed.
bool InMask(const b2Fixture* f, int layerMask) {
    const Collider2D* c = ColliderOf(f);
    return c && LayerMask(layerMask).Contains(c->gameObject()->layer());
}

// Every fixture (in a mask) whose box overlaps the given box, each once.
class CollectQuery : public b2QueryCallback {
public:
    CollectQuery(int mask) : _mask(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        if (InMask(f, _mask)) found.push_back(f);
        // True tells Box2D to continue the query; false would stop at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    int _mask;
};

RaycastHit2D MakeHit(b2Fixture* f, Vec2 point, Vec2 normal, float distance, float fraction,
                     Vec2 centroid) {
    RaycastHit2D hit;
    hit.collider = ColliderOf(f);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.fraction = fraction;
    hit.centroid = centroid;
    return hit;
}

// Sweeps a shape (at `origin`, unrotated unless the shape is) along dir over distance.
std::vector<RaycastHit2D> CastShape(const b2Shape& shape, const b2Transform& start, Vec2 direction,
                                    float distance, int layerMask, bool firstOnly) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    // Only the direction's heading counts; its length does not change how far the shape travels.
    Vec2 dir = direction.Normalized();
    distance = std::clamp(distance, 0.0f, _constMaxCastDistance);
    // Without a direction or distance the call becomes a pure overlap test at the start pose.
    bool sweeps = dir.SqrMagnitude() > 0 && distance > 0;
    b2Vec2 translation = sweeps ? ToB2(dir * distance) : b2Vec2_zero;

    b2AABB box;
    shape.ComputeAABB(&box, start, 0);
    b2AABB end = box;
    end.lowerBound += translation;
    end.upperBound += translation;
    // The box covers the start and end poses: a circle of radius 0.5 moved from (0, 0) by (3, 0)
    // gives (-0.5, -0.5) to (3.5, 0.5). A diagonal sweep also takes in fixtures off its path,
    // which the exact tests below reject.
    box.Combine(end);
    CollectQuery query(layerMask);
    world.native()->QueryAABB(&query, box);

    b2DistanceProxy caster;
    // The proxy points into the shape's own vertices, so the shape must outlive it.
    caster.Set(&shape, 0);
    std::vector<RaycastHit2D> hits;
    std::unordered_set<const Collider2D*> seen;
    for (b2Fixture* f : query.found) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        Vec2 origin = ToVec(start.p);
        // Handled apart from the sweep because b2ShapeCast reports no hit for shapes that already
        // overlap.
        if (b2TestOverlap(f->GetShape(), 0, &shape, 0, xf, start)) {
            // Overlapping at the start: distance 0, the normal points back against the cast.
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB = caster;
            in.transformA = xf;
            in.transformB = start;
            // Without radii, the point found lies on the other shape's core; for a circle that is
            // its centre.
            in.useRadii = false;
            b2SimplexCache cache;
            // An empty cache makes b2Distance start afresh instead of reading uninitialised
            // indices.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            Vec2 normal = sweeps ? -dir : (origin - ToVec(out.pointA)).Normalized();
            // The origin can coincide with the found point, which leaves no direction to take a
            // normal from.
            if (normal.SqrMagnitude() == 0) normal = Vec2::Up();
            hits.push_back(MakeHit(f, ToVec(out.pointA), normal, 0, 0, origin));
            continue;
        }
        if (!sweeps) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB = caster;
        in.transformA = xf;
        in.transformB = start;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) continue;
        Vec2 normal = ToVec(out.normal);
        if (Vec2::Dot(normal, dir) > 0) normal = -normal;  // face the caster
        // Lambda is the fraction of the sweep: 0.25 of distance 4 along (1, 0) from (0, 0) gives
        // distance 1 and centroid (1, 0).
        hits.push_back(MakeHit(f, ToVec(out.point), normal, out.lambda * distance, out.lambda,
                               origin + dir * (out.lambda * distance)));
    }
    // The sort must come before the loop below, which keeps the first hit of each collider. Being
    // stable, it leaves equal distances, such as several overlaps at 0, in query order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    // One hit per collider (its nearest shape).
    std::vector<RaycastHit2D> unique;
    for (auto& h : hits)
        if (seen.insert(h.collider).second) unique.push_back(h);
    // Cutting to one hit happens only after sorting, since the query returns fixtures in no
    // distance order.
    if (firstOnly && unique.size() > 1) unique.resize(1);
    return unique;
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers outside 0 to 31 have no row or bit, so the call does nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& rows = s_ignoreRows;
    if (ignore) {
        // Both rows are written so the lookup gives the same answer in either order: layers 3 and
        // 5 set bit 5 (32) in row 3 and bit 3 (8) in row 5.
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
    // Existing contacts between those layers are filtered again at the next step.
    if (b2World* world = PhysicsWorld::Get().native())
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                const Collider2D* c = ColliderOf(f);
                int layer = c ? c->gameObject()->layer() : -1;
                if (layer == a || layer == b) f->Refilter();
            }
}

Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Get().SetGravity(g); }

void Physics2D::ResetSettings() {
    s_ignoreRows.fill(0);
    PhysicsWorld::Get().SetGravity({0, -9.81f});
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   int layerMask) {
    auto hits = CircleCastAll(origin, radius, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance, int layerMask) {
    b2CircleShape circle;
    // A zero or negative radius becomes a tiny circle rather than a degenerate shape.
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform start(ToB2(origin), b2Rot(0));
    return CastShape(circle, start, direction, distance, layerMask, false);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                float distance, int layerMask) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so size (2, 1) gives 1 and 0.5. Negative sizes count as
    // positive, and a zero size still leaves a thin box.
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, 1e-3f), std::max(std::abs(size.y) * 0.5f, 1e-3f));
    // Removes the skin Box2D puts around polygons, so the cast box has just its given size.
    box.m_radius = 0;
    b2Transform start(ToB2(origin), b2Rot(angleDeg * kDegToRad));
    auto hits = CastShape(box, start, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    Vec2 dir = direction.Normalized();
    distance = std::clamp(distance, 0.0f, _constMaxCastDistance);
    // Unlike the shape casts, a ray without length finds nothing, even inside a collider.
    if (dir.SqrMagnitude() == 0 || distance <= 0) return {};
    struct Closest : b2RayCastCallback {
        int mask;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            // Returning -1 skips this fixture and leaves the ray at its current length.
            if (!InMask(f, mask)) return -1;
            fixture = f, point = p, normal = n, fraction = frac;
            // Returning the fraction shortens the ray to this hit, so later reports can't be
            // farther and the last one stored is the closest.
            return frac;
        }
    } closest;
    closest.mask = layerMask;
    world.native()->RayCast(&closest, ToB2(origin), ToB2(origin + dir * distance));
    if (!closest.fixture) return {};
    return MakeHit(closest.fixture, ToVec(closest.point), ToVec(closest.normal),
                   closest.fraction * distance, closest.fraction, ToVec(closest.point));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    b2AABB box;
    // A small margin gives the query box some area; TestPoint below decides with the exact point.
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    CollectQuery query(layerMask);
    world.native()->QueryAABB(&query, box);
    // With several colliders over the point, the first in query order wins.
    for (b2Fixture* f : query.found)
        if (f->TestPoint(ToB2(point))) return ColliderOf(f);
    return nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
    // The zero direction turns the sweep off, so only colliders overlapping the circle are
    // reported.
    RaycastHit2D hit = CircleCast(point, radius, {}, 0, layerMask);
    return hit.collider;
}

}  // namespace hl
