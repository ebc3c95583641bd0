// Casts, overlap tests and the edge collider's point list.
#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace hl::test {

TEST_F(PhysicsTest, CircleCastWithZeroDirectionReportsOverlaps) {
    GameObject* rock = Ground({0, 0}, {2, 2});
    rock->SetLayer(3);
    GameObject* zone = Ground({5, 0}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);

    // A zero direction gives nothing to sweep along, so the length 10 plays no part: the cast
    // answers what the circle overlaps where it stands, at distance 0.
    RaycastHit2D hit = Physics2D::CircleCast({0.5f, 0.5f}, 0.2f, {0, 0}, 10, LayerMask::GetMask(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, rock->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.distance, 0);
    EXPECT_FALSE(Physics2D::CircleCast({1.5f, 0}, 0.2f, {0, 0}, 10, LayerMask::GetMask(3)));
    // The rock's side is at x = 1. A circle of radius 0.2 centred at 1.1 reaches back to 0.9 and
    // overlaps it, while the one at 1.5 stops at 1.3.
    EXPECT_TRUE(Physics2D::CircleCast({1.1f, 0}, 0.2f, {0, 0}, 10));  // touching the side
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 0}, 10, LayerMask::GetMask(4)));
    EXPECT_TRUE(Physics2D::CircleCast({5, 0}, 0.2f, {0, 0}, 0));  // triggers count
    // Moved by code since the last step: the query sees the new place.
    rock->transform()->SetPosition({20, 0, 0});
    EXPECT_FALSE(Physics2D::CircleCast({0.5f, 0.5f}, 0.2f, {0, 0}, 10, LayerMask::GetMask(3)));
}

TEST_F(PhysicsTest, SweptCastsFindTheNearestColliderWithItsNormal) {
    GameObject* floor = Ground({0, -0.5f}, {10, 1});
    Ground({0, -5}, {10, 1});
    RaycastHit2D hit = Physics2D::CircleCast({0, 3}, 0.5f, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider2D>());
    // The floor's top is at y = -0.5 + 0.5 = 0, so the centre stops at 0.5. It has travelled 3 -
    // 0.5 = 2.5, which is 2.5 / 10 = 0.25 of the length.
    EXPECT_NEAR(hit.distance, 2.5f, 0.05f);
    EXPECT_NEAR(hit.fraction, 0.25f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    // The lower ground's top is at -4.5, met after 7 units, so it counts too.
    EXPECT_EQ(Physics2D::CircleCastAll({0, 3}, 0.5f, {0, -1}, 10).size(), 2u);
    // After 2 units the circle's lowest point is at 3 - 2 - 0.5 = 0.5, still above the floor.
    EXPECT_FALSE(Physics2D::CircleCast({0, 3}, 0.5f, {0, -1}, 2));

    RaycastHit2D boxHit = Physics2D::BoxCast({0, 2}, {1, 0.4f}, 0, {0, -1}, 3);
    ASSERT_TRUE(boxHit);
    EXPECT_NEAR(boxHit.distance, 1.8f, 0.05f);

    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), floor->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
}

TEST_F(PhysicsTest, EdgePointListGrowsByAppendingAndIsReplacedOtherwise) {
    GameObject* line = Object("Line", {0, 0});
    line->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}});
    Steps(1);
    EXPECT_FALSE(edge->HasShapes());  // one point: no shape
    edge->SetPoints({{0, 0}, {1, 0}});
    Steps(1);
    ASSERT_EQ(edge->fixtures().size(), 1u);
    b2Fixture* first = edge->fixtures()[0];
    edge->SetPoints({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
    // Checked without a step in between: four points make three segments, and the first is kept
    // because the new list begins with the old one.
    ASSERT_EQ(edge->fixtures().size(), 3u);
    EXPECT_EQ(edge->fixtures()[0], first);  // the old segment stays as it was
    EXPECT_EQ(edge->pointCount(), 4);

    // The first point differs from the old list, so nothing is appended and one segment remains.
    // The pointer in first must not be used from here on.
    edge->SetPoints({{0, 5}, {1, 5}});
    Steps(1);
    ASSERT_EQ(edge->fixtures().size(), 1u);
    EXPECT_NEAR(edge->bounds().center.y, 5, 0.05f);
    edge->SetEdgeRadius(0.25f);
    EXPECT_NEAR(edge->bounds().size.y, 0.5f, 0.01f);
    RaycastHit2D hit = Physics2D::CircleCast({0.5f, 7}, 0.1f, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 5.25f, 0.05f);
}

}  // namespace hl::test
