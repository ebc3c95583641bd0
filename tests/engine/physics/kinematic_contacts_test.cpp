// Contacts between kinematic bodies found by the layer's own pass: they begin exactly where
// Box2D's narrow phase says the shapes touch, and a bee sweeping along a row of shapes hears
// every end and begin in the order the shapes were made.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "PhysicsFixture.h"

namespace hl::test {
namespace {

// Whether Box2D's narrow phase finds the two shapes touching where their bodies are now.
bool NarrowPhaseTouches(const b2Fixture* f, const b2Fixture* g) {
    if (f->GetType() > g->GetType()) std::swap(f, g);  // circle < edge < polygon
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Transform& xg = g->GetBody()->GetTransform();
    b2Manifold m;
    m.pointCount = 0;
    const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
    if (f->GetType() != b2Shape::e_circle) return false;  // not needed here
    if (g->GetType() == b2Shape::e_circle)
        b2CollideCircles(&m, circle, xf, static_cast<const b2CircleShape*>(g->GetShape()), xg);
    else if (g->GetType() == b2Shape::e_edge)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(g->GetShape()), xg, circle, xf);
    else
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(g->GetShape()), xg,
                                  circle, xf);
    return m.pointCount > 0;
}

bool AnyTouches(const Collider2D* a, const Collider2D* b) {
    for (const b2Fixture* f : a->fixtures())
        for (const b2Fixture* g : b->fixtures())
            if (NarrowPhaseTouches(f, g)) return true;
    return false;
}

// What the bee heard, in order: 'E'nter, 'S'tay or e'X'it, and the other collider.
class ReportLog : public Behaviour {
public:
    std::vector<std::pair<char, Collider2D*>> heard;
    void OnCollisionEnter2D(const Collision2D& c) override { heard.push_back({'E', c.collider}); }
    void OnCollisionStay2D(const Collision2D& c) override { heard.push_back({'S', c.collider}); }
    void OnCollisionExit2D(const Collision2D& c) override { heard.push_back({'X', c.collider}); }
};

}  // namespace

TEST_F(PhysicsTest, KinematicContactsBeginExactlyWhereTheNarrowPhaseFindsThem) {
    // A kinematic line object with a circle at its origin and a thick segment beside it; a bee
    // (circle of 0.2) comes to rest near them, moved there or made there, or the line is made
    // around the bee. Near the edge of touching, 1e-4 in or out, and clearly apart, also past
    // the segment's ends and with the line turned.
    const float reach = 0.1f + 0.2f;  // the line's radii are 0.1
    struct Case {
        const char* what;
        float lineDegrees;
        Vec2 bee;  // in the line's frame
        enum { Moved, MadeThere, LineAfter } how = Moved;
    };
    const Case cases[] = {
        {"circle, just inside", 0, {0, reach - 1e-4f}},
        {"circle, just outside", 0, {0, reach + 1e-4f}},
        {"circle, diagonal just inside", 0, {-0.7071f * (reach - 1e-4f), -0.7071f * (reach - 1e-4f)}},
        {"circle, clearly apart", 0, {0, reach + 0.02f}},
        {"segment, middle, just inside", 0, {1.25f, reach - 1e-4f}},
        {"segment, middle, just outside", 0, {1.25f, -(reach + 1e-4f)}},
        {"segment, past the far end, just inside", 0, {2 + reach - 1e-4f, 0}},
        {"segment, past the far end, diagonal", 0, {2 + 0.2f, 0.2f}},
        {"segment, past the far end, just outside", 0, {2 + reach + 1e-4f, 0}},
        {"segment, before the near end, just inside", 0, {0.5f - 0.7071f * (reach - 1e-4f), -0.7071f * (reach - 1e-4f)}},
        {"turned line, segment just inside", 30, {1.5f, reach - 1e-4f}},
        {"turned line, segment just outside", 30, {1.5f, reach + 1e-4f}},
        {"turned line, circle just inside, made there", 30, {0, -(reach - 1e-4f)}, Case::MadeThere},
        {"segment just inside, made there", 0, {1.0f, reach - 1e-4f}, Case::MadeThere},
        {"segment just outside, made there", 0, {1.0f, reach + 1e-4f}, Case::MadeThere},
        {"circle just inside, line made after", 0, {0.7071f * (reach - 1e-4f), 0.7071f * (reach - 1e-4f)}, Case::LineAfter},
        {"segment just inside, line made after", 30, {1.5f, -(reach - 1e-4f)}, Case::LineAfter},
        {"segment just outside, line made after", 0, {1.2f, reach + 1e-4f}, Case::LineAfter},
        {"past the far end, line made after", 0, {2 + reach - 1e-4f, 0}, Case::LineAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngineState();
        PhysicsWorld::Reset();
        float a = c.lineDegrees * kDegToRad;
        Vec2 at{0.3f + std::cos(a) * c.bee.x - std::sin(a) * c.bee.y,
                -0.2f + std::sin(a) * c.bee.x + std::cos(a) * c.bee.y};
        GameObject* beeObject = nullptr;
        Rigidbody2D* bee = nullptr;
        CircleCollider2D* beeCircle = nullptr;
        ContactRecorder* log = nullptr;
        auto makeBee = [&](Vec2 p) {
            beeObject = Object("Bee", p);
            bee = beeObject->AddComponent<Rigidbody2D>();
            bee->SetIsKinematic(true);
            beeCircle = beeObject->AddComponent<CircleCollider2D>();
            beeCircle->SetRadius(0.2f);
            log = beeObject->AddComponent<ContactRecorder>();
        };
        if (c.how == Case::LineAfter) {
            makeBee(at);
            Steps(1);
        }
        GameObject* line = Object("Line", {0.3f, -0.2f}, c.lineDegrees);
        line->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        auto* circle = line->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.1f);
        auto* edge = line->AddComponent<EdgeCollider2D>();
        edge->SetPoints({{0.5f, 0}, {2, 0}});
        edge->SetEdgeRadius(0.1f);
        Steps(1);
        if (c.how == Case::MadeThere) makeBee(at);
        if (c.how == Case::Moved) {
            makeBee({0.3f, 5});
            Steps(1);
            bee->MovePosition(at);
        }
        if (c.how != Case::LineAfter) Steps(1);
        std::set<Collider2D*> heard;
        for (const Collision2D& e : log->enters) heard.insert(e.collider);
        EXPECT_EQ(heard.count(circle) == 1, AnyTouches(circle, beeCircle)) << "with the circle";
        EXPECT_EQ(heard.count(edge) == 1, AnyTouches(edge, beeCircle)) << "with the segment";
    }
}

TEST_F(PhysicsTest, ABeeSweepingARowOfShapesHearsEveryEndAndBeginInTheOrderTheyWereMade) {
    // Forty circles 0.05 apart: each step the bee leaves some and meets others at once.
    GameObject* line = Object("Line", {0, 0});
    line->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    std::vector<CircleCollider2D*> circles;
    std::map<Collider2D*, int> order;
    for (int i = 0; i < 40; ++i) {
        auto* circle = line->AddComponent<CircleCollider2D>();
        circle->SetOffset({i * 0.05f, 0});
        circle->SetRadius(0.1f);
        order[circle] = i;
        circles.push_back(circle);
    }
    Steps(1);
    GameObject* beeObject = Object("Bee", {-0.5f, 0.25f});
    auto* bee = beeObject->AddComponent<Rigidbody2D>();
    bee->SetIsKinematic(true);
    auto* beeCircle = beeObject->AddComponent<CircleCollider2D>();
    beeCircle->SetRadius(0.2f);
    auto* log = beeObject->AddComponent<ReportLog>();
    Steps(1);

    // Along the row and back: new contacts come after the ones kept, then before them.
    std::vector<float> xs;
    for (float x = -0.5f; x < 2.6f; x += 0.07f) xs.push_back(x);
    for (float x = 2.6f; x > -0.5f; x -= 0.09f) xs.push_back(x);
    std::set<Collider2D*> touching;
    int steps = 0, ends = 0;
    for (float x : xs) {
        ++steps;
        bee->MovePosition({x, 0.25f - 0.1f * std::sin(x * 4)});
        log->heard.clear();
        Steps(1);
        std::string where = "step " + std::to_string(steps);
        // Ends first, then begins and stays; each group in the order the circles were made.
        std::vector<int> exits, others;
        for (auto [kind, other] : log->heard) {
            ASSERT_TRUE(order.count(other)) << where;
            (kind == 'X' ? exits : others).push_back(order[other]);
            if (kind == 'X') {
                EXPECT_TRUE(touching.erase(other)) << where << ": an end without a begin";
                ASSERT_TRUE(others.empty()) << where << ": an end after a begin or stay";
                ends++;
            } else {
                EXPECT_EQ(touching.count(other) == 1, kind == 'S') << where;
                touching.insert(other);
            }
        }
        EXPECT_TRUE(std::is_sorted(exits.begin(), exits.end())) << where;
        EXPECT_TRUE(std::adjacent_find(others.begin(), others.end(), std::greater_equal<int>()) ==
                    others.end())
            << where << ": not in the order made, or heard twice";
        // Every circle the narrow phase finds touching was heard this step, and no other.
        std::set<Collider2D*> expected;
        for (CircleCollider2D* circle : circles)
            if (AnyTouches(circle, beeCircle)) expected.insert(circle);
        EXPECT_EQ(touching, expected) << where;
    }
    EXPECT_GT(ends, 40);
}

}  // namespace hl::test
