#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {
namespace {

Vec2 BodyVelocity(const b2Fixture* f) { return ToVec(f->GetBody()->GetLinearVelocity()); }

Vec2 ColliderVelocity(const Collider2D* c) {
    Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
    if (!rb) return {};
    const b2Body* body = rb->nativeBody();
    return body ? ToVec(body->GetLinearVelocity()) : rb->velocity();
}

}  // namespace

// Which Box2D function tests a pair of shapes, in the order it expects (shape types and sensor
// flags never change, so a kinematic contact decides this once). A sensor only overlaps. Box2D's
// order: circle < edge < polygon, the "larger" kind first except circle-circle; edge with edge
// never collides.
ContactTracker::NarrowPhase ContactTracker::NarrowPhaseOf(const b2Fixture* a, const b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return {NarrowTest::Overlap, false};
    auto rank = [](b2Shape::Type t) {
        return t == b2Shape::e_polygon ? 2 : t == b2Shape::e_edge ? 1 : 0;
    };
    b2Shape::Type ta = a->GetType(), tb = b->GetType();
    NarrowPhase n;
    if (rank(ta) < rank(tb)) {
        std::swap(ta, tb);
        n.swapped = true;
    }
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        n.test = NarrowTest::Circles;
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        n.test = NarrowTest::PolygonCircle;
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        n.test = NarrowTest::Polygons;
    } else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle) {
        n.test = NarrowTest::EdgeCircle;
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_edge) {
        n.test = NarrowTest::EdgePolygon;  // Box2D takes the edge first
        n.swapped = !n.swapped;
    }
    return n;
}

namespace {

template <typename Shape>
const Shape* As(const b2Fixture* f) {
    return static_cast<const Shape*>(f->GetShape());
}

}  // namespace

ContactTracker::PairKey ContactTracker::KeyOf(const Collider2D* x, const Collider2D* y) {
    std::uint64_t sx = x->creationSerial(), sy = y->creationSerial();
    return sx < sy ? PairKey{sx, sy, x, y} : PairKey{sy, sx, y, x};
}

std::uint64_t ContactTracker::SerialOf(const b2Fixture* f) const {
    auto it = _fixtureSerials.find(f);
    return it != _fixtureSerials.end() ? it->second : 0;
}

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    return Physics2D::ShouldLayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    BeginPair(fa, fb, BodyVelocity(fb) - BodyVelocity(fa));
}

void ContactTracker::EndContact(b2Contact* contact) {
    EndPair(contact->GetFixtureA(), contact->GetFixtureB());
}

ContactTracker::PairState* ContactTracker::BeginPair(b2Fixture* fa, b2Fixture* fb,
                                                     Vec2 relativeVelocity) {
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return nullptr;
    PairKey key = KeyOf(ca, cb);
    auto [it, isNew] = _pairs.try_emplace(key);
    PairState& pair = it->second;
    if (isNew && !_spareBuffers.empty()) {
        pair.points.swap(_spareBuffers.back());
        _spareBuffers.pop_back();
    }
    if (pair.touching++ > 0) return &pair;
    bool isTrigger = fa->IsSensor() || fb->IsSensor();
    if (pair.held) {
        // Touching again after a shape rebuild: the same pair goes on, unless it changed kind.
        pair.held = false;
        if (pair.isTrigger == isTrigger) return &pair;
        ReportEnd(pair, _late);
    }
    pair.a.Reset(const_cast<Collider2D*>(key.a));
    pair.b.Reset(const_cast<Collider2D*>(key.b));
    pair.began = true;
    pair.isTrigger = isTrigger;
    pair.beginRelativeVelocity = (ca == key.a) ? relativeVelocity : -relativeVelocity;
    return &pair;
}

void ContactTracker::ReportEnd(const PairState& pair, std::vector<Event>& out) {
    if (pair.began) {
        // Began and ended before anyone heard of it: still report the begin.
        Event& e = out.emplace_back();
        e.kind = EventKind::Enter;
        e.isTrigger = pair.isTrigger;
        e.a = pair.a;
        e.b = pair.b;
        e.relativeVelocity = pair.beginRelativeVelocity;
    }
    Event& e = out.emplace_back();
    e.kind = EventKind::Exit;
    e.isTrigger = pair.isTrigger;
    e.a = pair.a;
    e.b = pair.b;
}

void ContactTracker::EndPair(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    auto it = _pairs.find(KeyOf(ca, cb));
    if (it == _pairs.end()) return;
    PairState& pair = it->second;
    if (pair.touching <= 0 || --pair.touching > 0) return;
    if (_rebuilding && (ca == _rebuilding || cb == _rebuilding)) {
        // The shapes are being replaced: whether the pair really ended is known once the new
        // shapes had their step (ResolveHeld).
        pair.held = true;
        _held.push_back(it->first);
        return;
    }
    ReportEnd(pair, _late);
    ErasePair(it);
}

void ContactTracker::ResolveHeld(std::vector<Event>& out, const Collider2D* only) {
    std::size_t kept = 0;
    for (const PairKey& key : _held) {
        auto it = _pairs.find(key);
        if (it == _pairs.end() || !it->second.held) continue;
        if (only && key.a != only && key.b != only) {
            _held[kept++] = key;
            continue;
        }
        ReportEnd(it->second, out);
        ErasePair(it);
    }
    _held.resize(kept);
}

void ContactTracker::ErasePair(std::map<PairKey, PairState>::iterator it) {
    // Its point list (empty here, see Deliver) serves the next pair that begins.
    std::vector<ContactPoint2D>& points = it->second.points;
    if (points.capacity() > 0 && _spareBuffers.size() < _constMaxSpareBuffers) {
        points.clear();
        _spareBuffers.push_back(std::move(points));
    }
    _pairs.erase(it);
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    auto it = _pairs.find(KeyOf(a, b));
    return it != _pairs.end() && (it->second.touching > 0 || it->second.held);
}

template <typename Ends>
void ContactTracker::EndManualWhere(Ends ends) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _manual.size(); ++i) {
        ManualContact& c = _manual[i];
        if (!ends(c)) {
            if (kept != i) _manual[kept] = c;
            ++kept;
            continue;
        }
        _manualIndex.Erase(c.a, c.b);
        EndPair(c.a, c.b);
    }
    _manual.resize(kept);
}

void ContactTracker::AddManual(const ManualContact& contact) {
    _newManual.push_back(contact);
    _manualIndex.Insert(contact.a, contact.b);
}

void ContactTracker::MergeNewManual(bool anyEnded) {
    if (_newManual.empty()) {
        if (anyEnded) std::erase_if(_manual, [](const ManualContact& c) { return !c.a; });
        return;
    }
    auto byKey = [](const ManualContact& x, const ManualContact& y) { return x.key < y.key; };
    std::sort(_newManual.begin(), _newManual.end(), byKey);
    _mergedManual.clear();
    _mergedManual.reserve(_manual.size() + _newManual.size());
    auto kept = _manual.begin(), keptEnd = _manual.end();
    auto found = _newManual.begin(), foundEnd = _newManual.end();
    while (kept != keptEnd || found != foundEnd) {
        if (kept != keptEnd && !kept->a) {
            ++kept;  // ended this pass
        } else if (found == foundEnd || (kept != keptEnd && kept->key < found->key)) {
            _mergedManual.push_back(*kept++);
        } else {
            _mergedManual.push_back(*found++);
        }
    }
    _manual.swap(_mergedManual);
    _newManual.clear();
}

void ContactTracker::ForgetCollider(Collider2D* collider) {
    for (b2Fixture* f : collider->fixtures()) ForgetFixture(f);
    // Going for good: pairs held over an earlier rebuild end now.
    if (!_held.empty() && collider != _rebuilding) ResolveHeld(_late, collider);
    if (_manual.empty()) return;
    EndManualWhere([collider](const ManualContact& c) {
        return ColliderOf(c.a) == collider || ColliderOf(c.b) == collider;
    });
}

void ContactTracker::Clear() {
    _pairs.clear();
    _spareBuffers.clear();
    _manual.clear();
    _newManual.clear();
    _manualIndex.Clear();
    _fixtureSerials.clear();
    _held.clear();
    _rebuilding = nullptr;
    _freshFixtures.clear();
    _movedBodies.clear();
    _bodyBoxes.clear();
    _neighbours.clear();
    _eventCount = 0;
    _late.clear();
    // A callback may reset the world in the middle of a delivery: the walk under way keeps the
    // slots it reads, stops at once, and empties them itself.
    if (_isDelivering) {
        _clearedWhileDelivering = true;
        return;
    }
    _events.clear();
    _lateDelivering.clear();
}

// ---- kinematic contacts -------------------------------------------------------------------

bool ContactTracker::BodiesWantKinematicContact(b2Body* bf, b2Body* bg) {
    if (bf == bg) return false;
    b2BodyType tf = bf->GetType(), tg = bg->GetType();
    if (tf == b2_dynamicBody || tg == b2_dynamicBody) return false;  // Box2D's own work
    if (tf == b2_staticBody && tg == b2_staticBody) return false;
    if (!bf->IsEnabled() || !bg->IsEnabled()) return false;
    auto wants = [](b2Body* b) {
        Rigidbody2D* rb = RigidbodyOf(b);
        return b->GetType() == b2_kinematicBody && rb && rb->useFullKinematicContacts();
    };
    return wants(bf) || wants(bg);
}

bool ContactTracker::TestManual(ManualContact& contact) {
    const b2Fixture* a = contact.a;
    const b2Fixture* b = contact.b;
    contact.pointCount = 0;
    if (contact.narrow.test == NarrowTest::Overlap)
        return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                             b->GetBody()->GetTransform());
    const b2Fixture* first = contact.narrow.swapped ? b : a;
    const b2Fixture* second = contact.narrow.swapped ? a : b;
    const b2Transform& x1 = first->GetBody()->GetTransform();
    const b2Transform& x2 = second->GetBody()->GetTransform();
    b2Manifold m;
    switch (contact.narrow.test) {
        case NarrowTest::Circles:
            b2CollideCircles(&m, As<b2CircleShape>(first), x1, As<b2CircleShape>(second), x2);
            break;
        case NarrowTest::PolygonCircle:
            b2CollidePolygonAndCircle(&m, As<b2PolygonShape>(first), x1, As<b2CircleShape>(second), x2);
            break;
        case NarrowTest::Polygons:
            b2CollidePolygons(&m, As<b2PolygonShape>(first), x1, As<b2PolygonShape>(second), x2);
            break;
        case NarrowTest::EdgeCircle:
            b2CollideEdgeAndCircle(&m, As<b2EdgeShape>(first), x1, As<b2CircleShape>(second), x2);
            break;
        case NarrowTest::EdgePolygon:
            b2CollideEdgeAndPolygon(&m, As<b2EdgeShape>(first), x1, As<b2PolygonShape>(second), x2);
            break;
        case NarrowTest::None:
        case NarrowTest::Overlap: return false;
    }
    if (m.pointCount == 0) return false;
    contact.manifold.Initialize(&m, x1, first->GetShape()->m_radius, x2,
                                second->GetShape()->m_radius);
    if (contact.narrow.swapped) contact.manifold.normal = -contact.manifold.normal;
    contact.pointCount = m.pointCount;
    return true;
}

namespace {

// Whether a circle (centre `c` in the world, `radius`) and a circle or an edge (a bee and the
// line's shapes) are so far apart that the exact test cannot find them touching: their
// distance, worked out here, is beyond the sum of their radii by a margin far wider than any
// rounding. Other shapes are left to the exact test.
bool ClearlyApart(b2Vec2 c, float radius, const b2Fixture* g) {
    const b2Shape* other = g->GetShape();
    const float reach = radius + other->m_radius + b2_linearSlop;
    const b2Transform& xf = g->GetBody()->GetTransform();
    b2Vec2 closest;
    if (other->GetType() == b2Shape::e_circle) {
        closest = b2Mul(xf, static_cast<const b2CircleShape*>(other)->m_p);
    } else if (other->GetType() == b2Shape::e_edge) {
        // Past an end, that end is the closest point; else the distance to the line, squared
        // and scaled by the squared length (no division).
        const auto* edge = static_cast<const b2EdgeShape*>(other);
        const b2Vec2 v1 = b2Mul(xf, edge->m_vertex1), v2 = b2Mul(xf, edge->m_vertex2);
        const b2Vec2 e = v2 - v1, d = c - v1;
        const float along = b2Dot(d, e), length2 = b2Dot(e, e);
        if (along <= 0) {
            closest = v1;
        } else if (along >= length2) {
            closest = v2;
        } else {
            const float across = b2Cross(d, e);
            return across * across > reach * reach * length2;
        }
    } else {
        return false;
    }
    return b2DistanceSquared(c, closest) > reach * reach;
}

b2Vec2 CircleCentre(const b2Fixture* f) {
    return b2Mul(f->GetBody()->GetTransform(), static_cast<const b2CircleShape*>(f->GetShape())->m_p);
}

}  // namespace

class KinematicQuery : public b2QueryCallback {
public:
    // `box` is the box of `from`'s shape where it is now.
    KinematicQuery(ContactTracker& tracker, b2Fixture* from, const b2AABB& box)
        : _tracker(tracker), _from(from), _fromSerial(tracker.SerialOf(from)), _near(Widened(box)) {
        if (from->GetType() == b2Shape::e_circle) {
            _fromIsCircle = true;
            _fromCentre = CircleCentre(from);
        }
    }
    // Called for every shape the tree finds: the common answers (the query's own shape, a shape
    // clearly apart, a shape touching already) stay on this short path.
    bool ReportFixture(b2Fixture* g) override {
        if (g == _from) return true;
        // The tree holds boxes grown by a margin, so most shapes it finds (the line's, 0.01
        // apart) do not even come near. A shape lies inside its box, and a shape's box covers
        // it wherever it moved in the last step, so shapes whose boxes stay apart cannot touch:
        // nothing below would happen for them.
        if (!b2TestOverlap(_near, g->GetAABB(0))) return true;
        // Most shapes found touch the query's already (a bee inside the line): asked first.
        if (_tracker.HasManual(_from, g)) return true;
        Consider(g);
        return true;
    }

private:
    [[gnu::noinline, gnu::flatten]] void Consider(b2Fixture* g) {
        // A query finds many shapes of one body (the line's): its body-level answer is kept.
        if (g->GetBody() != _lastBody) {
            _lastBody = g->GetBody();
            _lastBodyWants = _tracker.BodiesWantKinematicContact(_from->GetBody(), _lastBody);
        }
        if (!_lastBodyWants || IsClearlyApart(g) || !_tracker.ShouldCollide(_from, g)) return;
        std::uint64_t sf = _fromSerial, sg = _tracker.SerialOf(g);
        b2Fixture* a = sf < sg ? _from : g;
        b2Fixture* b = sf < sg ? g : _from;
        ContactTracker::ManualContact contact;
        contact.key = {std::min(sf, sg), std::max(sf, sg)};
        contact.a = a;
        contact.b = b;
        contact.narrow = ContactTracker::NarrowPhaseOf(a, b);
        if (!_tracker.TestManual(contact)) return;
        contact.pair = _tracker.BeginPair(a, b, BodyVelocity(b) - BodyVelocity(a));
        contact.flip = contact.pair && ColliderOf(a) != contact.pair->a.GetUnchecked();
        _tracker.AddManual(contact);
    }
    bool IsClearlyApart(const b2Fixture* g) const {
        if (_fromIsCircle) return ClearlyApart(_fromCentre, _from->GetShape()->m_radius, g);
        return g->GetType() == b2Shape::e_circle &&
               ClearlyApart(CircleCentre(g), g->GetShape()->m_radius, _from);
    }
    // Wider by far more than any rounding of the exact tests, so only shapes clearly apart are
    // passed over.
    static b2AABB Widened(b2AABB box) {
        const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
        box.lowerBound -= margin;
        box.upperBound += margin;
        return box;
    }

    ContactTracker& _tracker;
    b2Fixture* _from;
    std::uint64_t _fromSerial;
    b2AABB _near;
    b2Body* _lastBody = nullptr;
    bool _lastBodyWants = false;
    bool _fromIsCircle = false;
    b2Vec2 _fromCentre{0, 0};  // when it is a circle
};

void ContactTracker::QueryFrom(b2World& world, b2Fixture* fixture) {
    if (fixture->GetBody()->GetType() == b2_dynamicBody || !fixture->GetBody()->IsEnabled()) return;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    if (!HasNeighbourNear(fixture->GetBody(), box)) return;
    KinematicQuery query(*this, fixture, box);
    world.QueryAABB(&query, box);
}

namespace {

b2AABB LocalShapeBox(const b2Fixture* f) {
    b2Transform identity;
    identity.SetIdentity();
    const b2Shape* shape = f->GetShape();
    b2AABB box;
    shape->ComputeAABB(&box, identity, 0);
    for (int i = 1; i < shape->GetChildCount(); ++i) {
        b2AABB child;
        shape->ComputeAABB(&child, identity, i);
        box.Combine(child);
    }
    return box;
}

// World box around a body-frame box, widened by the broad phase's margin so that rounding can
// never hide a pair the exact tests would find.
b2AABB WorldBox(const b2AABB& local, const b2Transform& xf) {
    b2Vec2 center = b2Mul(xf, local.GetCenter());
    b2Vec2 h = local.GetExtents();
    b2Vec2 half(std::abs(xf.q.c) * h.x + std::abs(xf.q.s) * h.y + b2_aabbExtension,
                std::abs(xf.q.s) * h.x + std::abs(xf.q.c) * h.y + b2_aabbExtension);
    b2AABB box;
    box.lowerBound = center - half;
    box.upperBound = center + half;
    return box;
}

// The body-level part of BodiesWantKinematicContact: could shapes of these two bodies ever pair?
bool MayPair(const b2Body* a, const b2Body* b) {
    if (a == b) return false;
    if (a->GetType() == b2_staticBody && b->GetType() == b2_staticBody) return false;
    auto wants = [](const b2Body* body) {
        Rigidbody2D* rb = RigidbodyOf(body);
        return body->GetType() == b2_kinematicBody && rb && rb->useFullKinematicContacts();
    };
    return wants(a) || wants(b);
}

}  // namespace

void ContactTracker::NoteShapeAdded(b2Fixture* fixture) {
    _fixtureSerials[fixture] = ++_nextFixtureSerial;
    auto it = _bodyBoxes.find(fixture->GetBody());
    if (it != _bodyBoxes.end()) it->second.Combine(LocalShapeBox(fixture));
}

const b2AABB& ContactTracker::LocalBoxOf(b2Body* body) {
    auto [it, isNew] = _bodyBoxes.try_emplace(body);
    if (isNew) {
        b2Fixture* f = body->GetFixtureList();
        it->second = LocalShapeBox(f);
        for (f = f->GetNext(); f; f = f->GetNext()) it->second.Combine(LocalShapeBox(f));
    }
    return it->second;
}

void ContactTracker::CollectNeighbours(b2World& world) {
    _neighbours.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled() || !body->GetFixtureList())
            continue;
        _neighbours.push_back({body, WorldBox(LocalBoxOf(body), body->GetTransform())});
    }
}

bool ContactTracker::HasNeighbourNear(const b2Body* body, const b2AABB& box) const {
    for (const Neighbour& n : _neighbours)
        if (b2TestOverlap(n.box, box) && MayPair(body, n.body)) return true;
    return false;
}

[[gnu::flatten]] void ContactTracker::UpdateKinematicContacts(b2World& world) {
    // Neighbouring contacts mostly join the same two bodies: their answer is kept.
    const b2Body* lastA = nullptr;
    const b2Body* lastB = nullptr;
    bool bodiesWant = false;
    // Ended contacts are only marked here (in key order, as their pairs end); the merge below
    // leaves them out, so the list is copied once a pass.
    bool anyEnded = false;
    for (ManualContact& c : _manual) {
        b2Body* ba = c.a->GetBody();
        b2Body* bb = c.b->GetBody();
        if (ba != lastA || bb != lastB) {
            lastA = ba;
            lastB = bb;
            bodiesWant = BodiesWantKinematicContact(ba, bb);
        }
        if (bodiesWant && ShouldCollide(c.a, c.b) && TestManual(c)) continue;
        _manualIndex.Erase(c.a, c.b);
        EndPair(c.a, c.b);
        c.a = nullptr;
        anyEnded = true;
    }
    if (!_freshFixtures.empty() || !_movedBodies.empty()) CollectNeighbours(world);
    for (b2Fixture* f : _freshFixtures) QueryFrom(world, f);
    std::sort(_movedBodies.begin(), _movedBodies.end());
    _movedBodies.erase(std::unique(_movedBodies.begin(), _movedBodies.end()), _movedBodies.end());
    for (b2Body* body : _movedBodies) {
        // Nothing near the whole body: none of its shapes needs a query.
        if (!body->GetFixtureList() || body->GetType() == b2_dynamicBody || !body->IsEnabled() ||
            !HasNeighbourNear(body, WorldBox(LocalBoxOf(body), body->GetTransform())))
            continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) QueryFrom(world, f);
    }
    _freshFixtures.clear();
    _movedBodies.clear();
    MergeNewManual(anyEnded);
}

// ---- delivery -----------------------------------------------------------------------------

[[gnu::flatten]] void ContactTracker::AddPoints(PairState& pair, bool flip,
                                                             const b2WorldManifold& m, int count) {
    Vec2 normal = flip ? -ToVec(m.normal) : ToVec(m.normal);
    for (int i = 0; i < count; ++i)
        pair.points.push_back(ContactPoint2D{ToVec(m.points[i]), normal, m.separations[i]});
}

ContactTracker::Event& ContactTracker::NextEvent() {
    if (_eventCount == _events.size()) _events.emplace_back();
    Event& e = _events[_eventCount++];
    e.points.clear();
    return e;
}

// Asked before every report: inlined.
[[gnu::always_inline]] inline bool ContactTracker::IsLive(Collider2D* c) {
    if (!c || c->IsDestroyed() || !c->enabled()) return false;
    GameObject* g = c->gameObject();
    return g && !g->IsDestroyed() && g->activeInHierarchy();
}

// Enter and stay need both sides live; an exit goes to each side that still lives, naming the
// other even when it is disabled, inactive or about to be freed.
[[gnu::always_inline]] inline bool ContactTracker::MayDeliver(const Event& e, Collider2D* own,
                                                             const Ref<Collider2D>& other) {
    if (!IsLive(own)) return false;
    Collider2D* o = other.Get();
    return o && (e.kind == EventKind::Exit || IsLive(o));
}

// Delivery and the kinematic pass run their small helpers for every report and contact, every
// step: they are compiled whole (flatten inlines every call it can), since the calls between
// the helpers cost more than the helpers' work.
[[gnu::flatten]] void ContactTracker::Deliver(b2World& world) {
    if (_isDelivering) return;
    _isDelivering = true;
    _eventCount = 0;
    // Events reported outside the snapshot (separations during the step, shapes removed by code).
    std::vector<Event>& late = _lateDelivering;
    late.swap(_late);
    // Pairs of rebuilt shapes that did not touch again have really ended.
    if (!_held.empty()) ResolveHeld(late, nullptr);

    if (!_pairs.empty()) {
        // Every pair's point list is empty here: the last delivery took or cleared them all.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) continue;
            Collider2D* ca = ColliderOf(fa);
            auto it = _pairs.find(KeyOf(ca, ColliderOf(fb)));
            if (it == _pairs.end()) continue;
            b2WorldManifold m;
            c->GetWorldManifold(&m);
            AddPoints(it->second, ca != it->second.a.GetUnchecked(), m,
                      c->GetManifold()->pointCount);
        }
        for (const ManualContact& contact : _manual) {
            if (contact.pointCount > 0 && contact.pair)
                AddPoints(*contact.pair, contact.flip, contact.manifold, contact.pointCount);
        }
        for (auto& [key, pair] : _pairs) {
            if (pair.touching <= 0) {
                pair.points.clear();
                continue;
            }
            Event& e = NextEvent();
            e.kind = pair.began ? EventKind::Enter : EventKind::Stay;
            e.isTrigger = pair.isTrigger;
            // A slot mostly holds the same pair as a step ago: its handles stay.
            if (e.a.Token() != pair.a.Token()) e.a = pair.a;
            if (e.b.Token() != pair.b.Token()) e.b = pair.b;
            e.relativeVelocity = pair.began ? pair.beginRelativeVelocity
                                            : ColliderVelocity(pair.b.Get()) -
                                                  ColliderVelocity(pair.a.Get());
            e.points.swap(pair.points);
            pair.began = false;
        }
    }
    for (std::size_t i = 0; i < late.size() && !_clearedWhileDelivering; ++i) DeliverEvent(late[i]);
    late.clear();
    // Callbacks may change the world; the snapshot stays valid because it holds only handles.
    std::size_t count = _eventCount;
    for (std::size_t i = 0; i < count && !_clearedWhileDelivering; ++i) DeliverEvent(_events[i]);
    // The slots keep their handles (which keep no collider alive) for the next step's reuse.
    EndDelivery();
}

void ContactTracker::DeliverLate() {
    if (_isDelivering || _late.empty()) return;
    _isDelivering = true;
    _lateDelivering.swap(_late);
    for (std::size_t i = 0; i < _lateDelivering.size() && !_clearedWhileDelivering; ++i)
        DeliverEvent(_lateDelivering[i]);
    _lateDelivering.clear();
    EndDelivery();
}

// The reports left after a reset name the old world's colliders: they go with it.
void ContactTracker::EndDelivery() {
    _isDelivering = false;
    if (!_clearedWhileDelivering) return;
    _clearedWhileDelivering = false;
    _events.clear();
}

[[gnu::flatten]] void ContactTracker::DeliverEvent(Event& e) {
    // Both sides share one report; the event's points move into it (normals from a towards b)
    // and each side turns the normals its way. The event gets the report's old buffer back, so
    // capacities circulate and nothing is copied.
    // A report without points (an exit) leaves the buffers where they are.
    if (e.points.empty())
        _collision.contacts.clear();
    else
        _collision.contacts.swap(e.points);
    bool towardsA = false;
    DeliverSide(e, e.a, e.b, true, towardsA);
    if (_clearedWhileDelivering) return;
    DeliverSide(e, e.b, e.a, false, towardsA);
}

void ContactTracker::DeliverSide(const Event& e, const Ref<Collider2D>& ownRef,
                                 const Ref<Collider2D>& otherRef, bool ownIsA, bool& towardsA) {
    Collider2D* own = ownRef.Get();
    if (!MayDeliver(e, own, otherRef)) return;
    Collider2D* other = otherRef.GetUnchecked();  // MayDeliver has just seen it live
    GameObject* ownObject = own->gameObject();
    Rigidbody2D* ownBody = own->attachedRigidbody();
    GameObject* bodyObject = ownBody ? ownBody->gameObject() : nullptr;
    if (bodyObject == ownObject) bodyObject = nullptr;
    bool ownListens = !ownObject->contactListeners().empty();
    if (!ownListens && (!bodyObject || bodyObject->contactListeners().empty()))
        return;  // nobody on this side listens (the line's own side, mostly)
    // One report object reused for every delivery (deliveries never nest).
    if (!e.isTrigger) {
        Collision2D& collision = _collision;
        collision.collider = other;
        collision.otherCollider = own;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = ownBody;
        collision.gameObject =
            collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
        collision.relativeVelocity = ownIsA ? e.relativeVelocity : -e.relativeVelocity;
        // The report wants normals pointing towards the own collider.
        if (towardsA != ownIsA) {
            for (auto& p : collision.contacts) p.normal = -p.normal;
            towardsA = ownIsA;
        }
    }
    // The own object was seen live just now; the body's object is checked before its first call.
    if (ownListens && !Notify(e, ownObject, own, otherRef, true)) return;
    if (bodyObject) Notify(e, bodyObject, own, otherRef, false);
}

bool ContactTracker::Notify(const Event& e, GameObject* target, Collider2D* own,
                            const Ref<Collider2D>& otherRef, bool checked) {
    // Indexed: a listener added by a callback hears this event too.
    const auto& listeners = target->contactListeners();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        // Only a callback can end a side, so liveness is checked again only after one ran.
        if (!checked) {
            if (_clearedWhileDelivering || !MayDeliver(e, own, otherRef)) return false;
            if (target->IsDestroyed() || !target->activeInHierarchy()) return true;
            checked = true;
        }
        Component* c = listeners[i];
        if (c->IsDestroyed()) continue;
        checked = false;
        Collider2D* other = otherRef.GetUnchecked();
        if (e.isTrigger) {
            switch (e.kind) {
                case EventKind::Enter: c->OnTriggerEnter2D(other); break;
                case EventKind::Stay: c->OnTriggerStay2D(other); break;
                case EventKind::Exit: c->OnTriggerExit2D(other); break;
            }
        } else {
            switch (e.kind) {
                case EventKind::Enter: c->OnCollisionEnter2D(_collision); break;
                case EventKind::Stay: c->OnCollisionStay2D(_collision); break;
                case EventKind::Exit: c->OnCollisionExit2D(_collision); break;
            }
        }
    }
    return true;
}

}  // namespace hl
