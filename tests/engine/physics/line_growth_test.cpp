// A kinematic line grown point by point: its shapes are extended in place, and the kinematic
// contact pass still finds static colliders its newest shapes reach (or that appear next to them).
#include "PhysicsFixture.h"

namespace hl::test {
namespace {

struct GrowingLine {
    GameObject* object = nullptr;
    Rigidbody2D* body = nullptr;
    EdgeCollider2D* edge = nullptr;
    ContactRecorder* log = nullptr;
    std::vector<Vec2> points;

    GrowingLine(Vec2 position, float rotation) {
        object = GameObject::Create("Line");
        object->transform()->SetPosition(Vec3(position.x, position.y, 0));
        object->transform()->SetRotation(rotation);
        body = object->AddComponent<Rigidbody2D>();
        body->SetIsKinematic(true);
        edge = object->AddComponent<EdgeCollider2D>();
        edge->SetPoints({});
        edge->SetEdgeRadius(0.1f);
        log = object->AddComponent<ContactRecorder>();
    }
    void Add(Vec2 p) {
        points.push_back(p);
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->SetOffset(p);
        circle->SetRadius(0.1f);
        edge->SetPoints(points);
        PhysicsWorld::Get().Step(0.02f);
    }
};

}  // namespace

// The line grows along its local x axis; in world space that is rotated with the body.
class LineGrowthTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(LineGrowthTest, NewestShapesFindStaticCollidersTheyReachOrThatAppearNextToThem) {
    float rotation = GetParam();
    GrowingLine line({1, 2}, rotation);
    auto local = [&](float x) { return Vec2{x, 0}; };
    auto world = [&](float x) { return line.body->GetPoint(local(x)); };
    // A rock ahead of the line, first out of reach.
    GameObject* rock = Ground(world(4), {0.4f, 0.4f});
    auto* rockLog = rock->AddComponent<ContactRecorder>();
    for (int i = 0; i <= 30; ++i) line.Add(local(i * 0.1f));  // up to 3.0: 0.7 short of the rock
    EXPECT_EQ(line.log->collisionEnter, 0);
    EXPECT_EQ(rockLog->collisionEnter, 0);
    for (int i = 31; i <= 38; ++i) line.Add(local(i * 0.1f));  // the last circles reach it
    EXPECT_GE(rockLog->collisionEnter, 1);
    int lineEnters = line.log->collisionEnter;
    EXPECT_GE(lineEnters, 1);

    // A static collider placed beside the newest part only: the line's shapes grew after the
    // pass first looked at the line, and must still be seen.
    GameObject* post = Ground(line.body->GetPoint({3.5f, 0.15f}), {0.2f, 0.2f});
    auto* postLog = post->AddComponent<ContactRecorder>();
    PhysicsWorld::Get().Step(0.02f);
    EXPECT_GE(postLog->collisionEnter, 1);
    EXPECT_GT(line.log->collisionEnter, lineEnters);

    // One beside the start of the line but a little apart: nothing.
    GameObject* apart = Ground(line.body->GetPoint({0, 0.5f}), {0.2f, 0.2f});
    auto* apartLog = apart->AddComponent<ContactRecorder>();
    PhysicsWorld::Get().Step(0.02f);
    EXPECT_EQ(apartLog->collisionEnter, 0);
}

INSTANTIATE_TEST_SUITE_P(Rotations, LineGrowthTest, ::testing::Values(0.0f, 90.0f, 135.0f));

// Extending the list keeps the shapes already built (equal values, even -0 against 0, count as
// the same points); a change inside the list rebuilds them all.
TEST_F(PhysicsTest, EdgeListThatExtendsKeepsItsShapesAndAnyOtherChangeRebuildsThem) {
    GameObject* g = Object("Edge", {0, 0});
    auto* edge = g->AddComponent<EdgeCollider2D>();
    std::vector<Vec2> points{{0, 0}, {1, 0}, {2, 0.5f}};
    edge->SetPoints(points);
    Steps(1);
    ASSERT_EQ(edge->fixtures().size(), 2u);
    std::vector<b2Fixture*> built = edge->fixtures();

    std::vector<Vec2> longer{{-0.0f, 0}, {1, -0.0f}, {2, 0.5f}, {3, 0.5f}};
    edge->SetPoints(longer);  // an lvalue: only the new point is taken
    ASSERT_EQ(edge->fixtures().size(), 3u);
    EXPECT_EQ(edge->fixtures()[0], built[0]);
    EXPECT_EQ(edge->fixtures()[1], built[1]);
    EXPECT_EQ(edge->pointCount(), 4);
    EXPECT_EQ(edge->points()[3].x, 3);

    edge->SetPoints(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0.5f}, {3, 0.5f}});  // the same values
    EXPECT_EQ(edge->fixtures().size(), 3u);
    EXPECT_EQ(edge->fixtures()[0], built[0]);

    edge->SetPoints(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 0.5f}, {3, 0.5f}, {4, 0}});
    Steps(1);
    ASSERT_EQ(edge->fixtures().size(), 4u);
    EXPECT_EQ(edge->points()[1].y, 1);
    b2Vec2 v = static_cast<b2EdgeShape*>(edge->fixtures()[0]->GetShape())->m_vertex2;
    EXPECT_FLOAT_EQ(v.y, 1);  // rebuilt from the new list
}

}  // namespace hl::test
