#pragma once
// Follows the contacts of the world and delivers them to components after each step (internal).
//
// Box2D reports contacts of fixtures; components hear of collider pairs. A pair begins when its
// first touching fixture contact starts and ends when its last one stops. Box2D creates no
// contacts between two non-dynamic bodies, so kinematic bodies that want them get a pass of our
// own after each step: shapes of kinematic/static bodies that moved or are new are queried
// against the broad phase and tested with the Box2D narrow-phase functions; found pairs are
// re-tested every step until they separate. A shape is only queried when some other non-dynamic
// body it could pair with comes near it (each such body's box around all its shapes, kept in the
// body's frame and grown as shapes are added), so a growing kinematic line does not search the
// broad phase for each new shape when nothing else is around.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ShapePairSet.h"

namespace hl {

class Collider2D;
class Rigidbody2D;

class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // A shape of a non-dynamic body appeared; a non-dynamic body moved or changed.
    void MarkFresh(b2Fixture* fixture) { _freshFixtures.insert(fixture); }
    void MarkMoved(b2Body* body) { _movedBodies.push_back(body); }  // repeats dropped at the pass
    // The collider's shapes are going away: forget what refers to them.
    void ForgetCollider(Collider2D* collider);
    void ForgetFixture(b2Fixture* fixture) {
        _freshFixtures.erase(fixture);
        _fixtureSerials.erase(fixture);
    }
    void ForgetBody(b2Body* body) {
        std::erase(_movedBodies, body);
        _bodyBoxes.erase(body);
    }
    // Every shape created or destroyed by the layer passes here (keeps the body boxes exact).
    void NoteShapeAdded(b2Fixture* fixture);
    void NoteShapesRemoved(b2Body* body) { _bodyBoxes.erase(body); }
    // Around the replacement of a collider's shapes: its pairs are held rather than ended, and
    // only those its new shapes do not touch again end (at the next delivery).
    void BeginRebuild(const Collider2D* collider) { _rebuilding = collider; }
    void EndRebuild() { _rebuilding = nullptr; }
    // Around shapes of `body` removed just before its type changes: the exits queued in between
    // are put in the order the type change alone ends them (every touching contact of the body
    // in its contact-list order, a pair with its last one), then those the removal ended itself.
    void BeginExitOrder(b2Body* body);
    void EndExitOrder();

    // After the step: kinematic contacts, then the snapshot and delivery of this step's events.
    void UpdateKinematicContacts(b2World& world);
    void Deliver(b2World& world);
    // Delivers the exits reported outside a step at once (before the objects they name are freed).
    void DeliverLate();
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    void Clear();

private:
    // Ordered by the colliders' creation serials: pairs are walked, and their reports delivered,
    // in an order the simulation fixes, so the same round plays the same way twice in a process.
    struct PairKey {
        std::uint64_t serialA = 0, serialB = 0;
        const Collider2D* a = nullptr;
        const Collider2D* b = nullptr;
        bool operator<(const PairKey& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
    };
    struct PairState {
        Ref<Collider2D> a, b;
        int touching = 0;
        bool began = false;      // begin not delivered yet
        bool isTrigger = false;
        bool held = false;       // untouched since a shape rebuild, not ended yet
        Vec2 beginRelativeVelocity;  // velocity of b minus a when the pair began
        std::vector<ContactPoint2D> points;  // normals from a towards b
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind = EventKind::Enter;
        bool isTrigger = false;
        Ref<Collider2D> a, b;
        Vec2 relativeVelocity;
        std::vector<ContactPoint2D> points;
    };
    // Shapes by creation serial too (kept in _fixtureSerials).
    struct FixturePairKey {
        std::uint64_t a = 0, b = 0;
        bool operator<(const FixturePairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    enum class NarrowTest : std::uint8_t {
        None, Circles, PolygonCircle, Polygons, EdgeCircle, EdgePolygon, Overlap
    };
    struct NarrowPhase {
        NarrowTest test = NarrowTest::None;
        bool swapped = false;  // the Box2D function takes b first; its normal points b to a
    };
    static NarrowPhase NarrowPhaseOf(const b2Fixture* a, const b2Fixture* b);
    struct ManualContact {
        FixturePairKey key;
        b2Fixture* a = nullptr;  // key order
        b2Fixture* b = nullptr;
        // The collider pair it counts towards: a pair lives while any of its contacts does.
        PairState* pair = nullptr;
        bool flip = false;  // a's collider is the pair's b
        NarrowPhase narrow;
        b2WorldManifold manifold{};  // normal from a to b
        int pointCount = 0;
    };

    static PairKey KeyOf(const Collider2D* x, const Collider2D* y);
    std::uint64_t SerialOf(const b2Fixture* f) const;
    // Returns the pair counted (null when a shape belongs to no collider).
    PairState* BeginPair(b2Fixture* fa, b2Fixture* fb, Vec2 relativeVelocityBminusA);
    void EndPair(b2Fixture* fa, b2Fixture* fb);
    void ErasePair(std::map<PairKey, PairState>::iterator it);
    // Queues the reports of a pair that ended (its begin too, when nobody heard it yet).
    void ReportEnd(const PairState& pair, std::vector<Event>& out);
    // Ends the held pairs (of one collider only, when given).
    void ResolveHeld(std::vector<Event>& out, const Collider2D* only);
    // Whether shapes of these bodies get kinematic contacts (with ShouldCollide for the shapes).
    bool BodiesWantKinematicContact(b2Body* bf, b2Body* bg);
    // A non-dynamic body another body's shapes may get kinematic contacts with, and its world box.
    struct Neighbour {
        b2Body* body = nullptr;
        b2AABB box{};
    };

    bool TestManual(ManualContact& contact);
    bool HasManual(const b2Fixture* f, const b2Fixture* g) const {
        return _manualIndex.Contains(f, g);
    }
    // New contacts found by the queries wait in _newManual and join _manual once the pass ends.
    void AddManual(const ManualContact& contact);
    // `anyEnded`: contacts of _manual ended this pass (marked with a null shape) go too.
    void MergeNewManual(bool anyEnded);
    // Drops the kinematic contacts `ends` picks, ending their pairs in key order.
    template <typename Ends>
    void EndManualWhere(Ends ends);
    void QueryFrom(b2World& world, b2Fixture* fixture);
    // Collects the non-dynamic bodies with shapes and their boxes (once per kinematic pass).
    void CollectNeighbours(b2World& world);
    // True when a neighbour that may pair with a shape of `body` overlaps `box` (world space).
    bool HasNeighbourNear(const b2Body* body, const b2AABB& box) const;
    const b2AABB& LocalBoxOf(b2Body* body);
    // `flip`: the manifold's normal points from b towards a of the pair.
    static void AddPoints(PairState& pair, bool flip, const b2WorldManifold& m, int count);
    Event& NextEvent();
    void DeliverEvent(Event& e);
    void EndDelivery();
    // `towardsA`: whether the report's normals point towards a (they arrive pointing from a
    // towards b); each side turns them its way.
    void DeliverSide(const Event& e, const Ref<Collider2D>& own, const Ref<Collider2D>& other,
                     bool ownIsA, bool& towardsA);
    // Calls the target's listeners; false when the side ended (stop reporting it).
    // `checked`: both sides were just seen live.
    bool Notify(const Event& e, GameObject* target, Collider2D* own, const Ref<Collider2D>& other,
                bool checked);
    static bool MayDeliver(const Event& e, Collider2D* own, const Ref<Collider2D>& other);
    static bool IsLive(Collider2D* c);

    std::map<PairKey, PairState> _pairs;
    // Point lists of ended pairs, kept for the pairs that begin next (no allocation each time).
    static constexpr std::size_t _constMaxSpareBuffers = 256;
    std::vector<std::vector<ContactPoint2D>> _spareBuffers;
    std::vector<ManualContact> _manual;  // sorted by key
    std::vector<ManualContact> _newManual, _mergedManual;  // found this pass; merge buffer
    ShapePairSet _manualIndex;  // the shapes of _manual and _newManual
    std::unordered_map<const b2Fixture*, std::uint64_t> _fixtureSerials;
    std::uint64_t _nextFixtureSerial = 0;
    std::unordered_set<b2Fixture*> _freshFixtures;
    std::vector<b2Body*> _movedBodies;  // may repeat; the order of the queries changes nothing
    std::unordered_map<const b2Body*, b2AABB> _bodyBoxes;  // body frame, around all its shapes
    std::vector<Neighbour> _neighbours;
    std::vector<PairKey> _held;           // pairs held over a rebuild, in the order they were
    const Collider2D* _rebuilding = nullptr;
    std::vector<Event> _events;   // reused slots
    std::size_t _eventCount = 0;
    std::vector<Event> _late;     // exits (and unseen begins) reported outside the step
    std::vector<Event> _lateDelivering;  // the late events being delivered (reused)
    bool _isDelivering = false;
    bool _clearedWhileDelivering = false;  // a callback reset the world: the walk stops
    std::vector<PairKey> _exitOrder;  // the pairs of the body's touching contacts, in list order
    std::size_t _exitOrderStart = 0;  // first exit queued since BeginExitOrder
    bool _isOrderingExits = false;
    Collision2D _collision;  // the report being delivered
    friend class KinematicQuery;
};

}  // namespace hl
