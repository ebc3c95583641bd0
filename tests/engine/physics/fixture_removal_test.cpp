// Removing many shapes of a body at once leaves exactly the state removing them one by one
// leaves (mass, centre, velocities, sleep), and the simulation goes on bit for bit the same.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/FixtureRemoval.h"

namespace hl::test {
namespace {

struct LineCase {
    const char* name;
    float spin;           // rad/s
    int stepsBefore;      // steps taken before the removal (the centre drifts off the pose)
    bool fixedRotation;
    bool asleep;
    bool removeACircle;   // the removed shapes include one with mass
    float offset;         // of the shapes from the body's origin (a line's are far from it)
};

// A ground and a body like a drawn line: a circle per point and an edge between points.
struct Scene {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* line = nullptr;
    std::vector<b2Fixture*> removed;

    explicit Scene(const LineCase& s) {
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape floor;
        floor.SetAsBox(20, 0.5f, b2Vec2(0, -3), 0);
        ground->CreateFixture(&floor, 0);
        b2BodyDef ld;
        ld.type = b2_dynamicBody;
        ld.position.Set(0.3f, 1.7f);
        ld.angle = 0.4f;
        ld.fixedRotation = s.fixedRotation;
        line = world.CreateBody(&ld);
        for (int i = 0; i < 60; ++i) {
            b2Vec2 p(s.offset - 3.0f + 0.1f * i, 0.2f * std::sin(i * 0.3f));
            b2CircleShape circle;
            circle.m_p = p;
            circle.m_radius = 0.1f;
            b2Fixture* c = line->CreateFixture(&circle, 1.0f);
            if (s.removeACircle && i == 30) removed.push_back(c);
            if (i == 0) continue;
            b2EdgeShape edge;
            edge.SetTwoSided(
                b2Vec2(s.offset - 3.0f + 0.1f * (i - 1), 0.2f * std::sin((i - 1) * 0.3f)), p);
            edge.m_radius = 0.1f;
            removed.push_back(line->CreateFixture(&edge, 0.0f));
        }
        line->SetLinearVelocity(b2Vec2(1.25f, -0.5f));
        line->SetAngularVelocity(s.spin);
        for (int i = 0; i < s.stepsBefore; ++i) world.Step(1.0f / 60, 8, 3);
        if (s.asleep) line->SetAwake(false);
    }
};

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectSameBody(const b2Body* a, const b2Body* b) {
    EXPECT_TRUE(SameBits(a->GetMass(), b->GetMass()));
    EXPECT_TRUE(SameBits(a->GetInertia(), b->GetInertia()));
    EXPECT_TRUE(SameBits(a->GetLocalCenter(), b->GetLocalCenter()));
    EXPECT_TRUE(SameBits(a->GetWorldCenter(), b->GetWorldCenter()));
    EXPECT_TRUE(SameBits(a->GetLinearVelocity(), b->GetLinearVelocity()));
    EXPECT_TRUE(SameBits(a->GetAngularVelocity(), b->GetAngularVelocity()));
    EXPECT_TRUE(SameBits(a->GetPosition(), b->GetPosition()));
    EXPECT_EQ(a->IsAwake(), b->IsAwake());
}

}  // namespace

TEST(FixtureRemovalTest, ManyShapesAtOnceLeaveTheBodyAsOneByOneDoes) {
    const LineCase cases[] = {
        {"spinning, just made", 2.5f, 0, false, false, false, 0},
        {"spinning, shapes far from the origin", 2.5f, 0, false, false, false, 40},
        {"spinning, after steps", -1.75f, 20, false, false, false, 12},
        {"not spinning", 0.0f, 5, false, false, false, 12},
        {"fixed rotation", 1.5f, 5, true, false, false, 12},
        {"asleep", 0.0f, 5, false, true, false, 12},
        {"a removed shape has mass", 2.5f, 5, false, false, true, 12},
    };
    for (const LineCase& s : cases) {
        SCOPED_TRACE(s.name);
        Scene oneByOne(s), atOnce(s);
        for (b2Fixture* f : oneByOne.removed) oneByOne.line->DestroyFixture(f);
        DestroyFixtures(atOnce.line, atOnce.removed);
        ExpectSameBody(oneByOne.line, atOnce.line);
        for (int i = 0; i < 120; ++i) {
            oneByOne.world.Step(1.0f / 60, 8, 3);
            atOnce.world.Step(1.0f / 60, 8, 3);
        }
        ExpectSameBody(oneByOne.line, atOnce.line);
        EXPECT_EQ(oneByOne.world.GetContactCount(), atOnce.world.GetContactCount());
    }
}

}  // namespace hl::test
