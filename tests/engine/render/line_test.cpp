// Line geometry (width, round caps) and colour gradients.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

using namespace hl;

TEST(GradientTest, EvaluatesBetweenColourKeysAndAlphaKeysSeparately) {
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 0.5f}, {Color(0, 1, 0), 1}},
               {{1, 0}, {0, 1}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0, 0.5f, 0.75f}},
        {0.5f, {0, 0, 1, 0.5f}}, {1, {0, 1, 0, 0}},
        {-1, {1, 0, 0, 1}},      {2, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
    // Keys given out of order are sorted; a gradient without keys is opaque white.
    Gradient unordered({{Color(0, 0, 0), 1}, {Color(1, 1, 1), 0}}, {});
    EXPECT_NEAR(unordered.Evaluate(0.25f).r, 0.75f, 1e-5f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

class LineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }
};

TEST_F(LineTest, StripHasTheGivenWidthWithRoundCapsAndFollowsTheTransform) {
    GameObject* o = GameObject::Create("Line");
    o->transform()->SetPosition({1, 2, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetWidth(0.5f);
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vec3(2, 2, 0));

    const auto& tris = line->WorldGeometry();
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.size() % 3, 0u);
    // Every vertex lies within half the width of the polyline (in world space, moved by (1, 2)).
    auto distanceToLine = [](Vec2 p) {
        auto seg = [](Vec2 p, Vec2 a, Vec2 b) {
            Vec2 ab = b - a;
            float t = Clamp01(Vec2::Dot(p - a, ab) / ab.SqrMagnitude());
            return Vec2::Distance(p, a + ab * t);
        };
        return std::min(seg(p, {1, 2}, {3, 2}), seg(p, {3, 2}, {3, 4}));
    };
    for (const auto& v : tris) EXPECT_LE(distanceToLine(v.position), 0.25f + 1e-4f);
    // The round caps reach half the width beyond the end points.
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, 0.75f, 1e-3f);
    EXPECT_NEAR(b.min().y, 1.75f, 1e-3f);
    EXPECT_NEAR(b.max().x, 3.25f, 1e-3f);
    EXPECT_NEAR(b.max().y, 4.25f, 1e-3f);

    // Moving the object rebuilds the geometry.
    o->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(line->bounds().min().x, -0.25f, 1e-3f);
}

TEST_F(LineTest, WidthAndColourBlendAlongTheLength) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetStartWidth(1.0f);
    line->SetEndWidth(0.0f);
    line->SetColorGradient(Gradient::Between(Color(1, 0, 0), Color(0, 0, 1)));
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {4, 0, 0});
    line->SetPosition(7, {9, 9, 0});  // out of range: logged and ignored
    float maxYAtMiddle = 0;
    for (const auto& v : line->WorldGeometry()) {
        if (std::fabs(v.position.x - 1) < 1e-4f) {
            maxYAtMiddle = std::max(maxYAtMiddle, std::fabs(v.position.y));
            EXPECT_NEAR(v.color.r, 0.75f, 1e-4f);  // a quarter of the length
            EXPECT_NEAR(v.color.b, 0.25f, 1e-4f);
        }
    }
    EXPECT_NEAR(maxYAtMiddle, 0.375f, 1e-4f);       // half of the width 0.75 there
    EXPECT_NEAR(line->bounds().max().x, 4, 1e-4f);  // zero width at the end
}
