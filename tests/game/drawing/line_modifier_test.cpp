// The line body and the level bodies that behave like it: points and colliders, pushes, screen
// margin, screenshot reset and the start of physics.
#include "tests/game/drawing/DrawingTestScene.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/creatures/Bee.h"
#include "game/drawing/LineTerrainModifier.h"
#include "game/drawing/RigidbodyModifier.h"

namespace hl::drawing_test {
namespace {

// Checks the line body on its own and two other components that react to the same game events.
// Most tests build a line straight from the template and add points by hand, while the margin and
// crate tests draw with the finger so that release and round start take part. Pushes arrive either
// by direct calls or through the bee events, and the results are read from the rigidbody's
// velocity or the transform. Tests that compare exact velocities turn gravity off first.
class LineModifierTest : public DrawingSceneTest {
protected:
    // A line made from the real template, as the drawer makes it.
    LineModifier* MakeLine() {
        // The line is placed under the drawer without a stroke, so it is not the drawer's current
        // line and gets points only when a test adds them.
        GameObject* t = ContentLoader::LoadTemplate("prefabs/line.json");
        EXPECT_TRUE(t);
        return Instantiate(t, _drawer->transform(), false)->GetComponent<LineModifier>();
    }
    static Rigidbody2D* MakeBody(const std::string& name, Vec2 at, RigidbodyType2D type) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(Vec3(at));
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        return body;
    }
    // The allowed distance is three quarters of the half screen width less one unit: 0.75 * 2.8125
    // - 1 = 1.109375.
    float MarginLimit() const { return 0.75f * 2.8125f - 1; }
};

TEST_F(LineModifierTest, TemplateIsASolidLineBody) {
    GameObject* t = ContentLoader::LoadTemplate("prefabs/line.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tag(), "Line");
    ASSERT_TRUE(t->GetComponent<LineModifier>());
    ASSERT_TRUE(t->GetComponent<LineRenderer>());
    ASSERT_TRUE(t->GetComponent<EdgeCollider2D>());
    auto* body = t->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_GT(body->mass(), 1.0f) << "a solid shield, not a feather";
    // Must hold before the bounciness is read through this pointer on the next line.
    ASSERT_TRUE(body->sharedMaterial());
    EXPECT_LT(body->sharedMaterial()->bounciness, 0.2f);
    // Continuous detection on a body of up to 750 shapes costs whole seconds per round.
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode2D::Discrete);
}

TEST_F(LineModifierTest, PointsBuildCirclesRendererAndEdge) {
    LineModifier* line = MakeLine();
    // The full width goes to the renderer, while the edge and the circles take half of it as
    // radius: 0.3 / 2 = 0.15.
    line->SetLineWidth(0.3f);
    EXPECT_FLOAT_EQ(line->LineRenderer()->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(line->LineRenderer()->endWidth(), 0.3f);
    EXPECT_FLOAT_EQ(line->EdgeCollider()->edgeRadius(), 0.15f);
    EXPECT_FLOAT_EQ(line->CircleColliderRadius(), 0.15f);
    EXPECT_EQ(line->EdgeCollider()->pointCount(), 0);

    line->AddPoint({1, 2});
    auto circles = line->gameObject()->GetComponents<CircleCollider2D>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->offset(), Vec2(1, 2));
    EXPECT_FLOAT_EQ(circles[0]->radius(), 0.15f);
    EXPECT_EQ(line->LineRenderer()->positionCount(), 1);
    EXPECT_EQ(line->EdgeCollider()->pointCount(), 0);  // one point: no edge yet
    EXPECT_EQ(line->PointsCount(), 1);

    line->AddPoint({1.5f, 2});
    line->AddPoint({2, 2.5f});
    // Each added point brings its own circle, while the single edge runs through all the points in
    // the order they were added.
    EXPECT_EQ(line->gameObject()->GetComponents<CircleCollider2D>().size(), 3u);
    EXPECT_EQ(line->EdgeCollider()->points(), (std::vector<Vec2>{{1, 2}, {1.5f, 2}, {2, 2.5f}}));
    EXPECT_EQ(line->LineRenderer()->GetPosition(2), Vec3(2, 2.5f, 0));
    EXPECT_EQ(line->GetLastPoint(), Vec2(2, 2.5f));
    // Horizontally the bound is cut to three quarters, 2.109375; vertically it is the camera's
    // full half height of 5.
    EXPECT_FLOAT_EQ(line->ScreenBounds().x, 0.75f * 2.8125f);
    EXPECT_FLOAT_EQ(line->ScreenBounds().y, 5.0f);
}

TEST_F(LineModifierTest, PushedLineStopsAtTheScreenMarginOnBothSides) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // The points are stored relative to a transform that starts at x = 0, so the margin limits
        // how far the whole line shifts, not where its ends are.
        DrawAndLift(20, {-0.5f, 1}, 0.02f);
        LineModifier* line = ReleasedLine();
        ASSERT_TRUE(line);
        for (int i = 0; i < 90; ++i) {
            // The push is repeated in each of the 90 frames, so the line keeps being driven
            // against the limit after reaching it.
            line->AddRelativeForceToLine({side, 0}, 4);
            Frame();
            // Checked after each frame, so even a brief overshoot that is later corrected fails.
            EXPECT_LE(std::abs(line->transform()->position().x), MarginLimit() + 1e-4f);
        }
        EXPECT_NEAR(line->transform()->position().x, side * MarginLimit(), 1e-4f);
        EXPECT_EQ(line->transform()->position().z, 0.0f);
        // The released line blocks touch, so the push to the other side needs a new scene and a
        // new stroke.
        TearDown();
        SetUp();
    }
}

TEST_F(LineModifierTest, BeePushesEveryLineInItsOwnFrame) {
    // Without gravity the velocities below come from the pushes alone.
    Physics2D::SetGravity({0, 0});
    LineModifier* a = MakeLine();
    LineModifier* b = MakeLine();
    for (LineModifier* line : {a, b}) {
        line->AddPoint({0, 0});
        line->AddPoint({1, 0});
        line->UsePhysics(true);
    }
    EXPECT_FALSE(a->Rigidbody()->isKinematic());
    a->transform()->SetRotation(90);
    // The frame runs after the rotation and before the push, which depends on the line's own axes.
    // The velocities are then cleared, since the two lines lie over the same points and may have
    // gained speed in that frame.
    Frame();
    a->Rigidbody()->SetVelocity({0, 0});
    b->Rigidbody()->SetVelocity({0, 0});
    Bee::OnBeeCollidedWithLineAddForce.Raise({1, 0}, 4);
    float mass = a->Rigidbody()->mass();
    // Rotated by 90 degrees, the line's own x axis points up.
    EXPECT_NEAR(a->Rigidbody()->velocity().x, 0, 1e-3f);
    // No frame runs after the event, so the push acts at once as an impulse: speed is 4 divided by
    // the mass, whatever the frame length.
    EXPECT_NEAR(a->Rigidbody()->velocity().y, 4 / mass, 1e-3f);
    EXPECT_NEAR(b->Rigidbody()->velocity().x, 4 / mass, 1e-3f);

    b->Rigidbody()->SetVelocity({0, 0});
    // Pushing at the centre of mass adds no spin, so the whole upward impulse of 0.2 shows in the
    // velocity.
    b->AddForceAtLinePosition(b->Rigidbody()->worldCenterOfMass());
    EXPECT_NEAR(b->Rigidbody()->velocity().y, 0.2f / mass, 1e-3f);

    a->UsePhysics(false);
    EXPECT_TRUE(a->Rigidbody()->isKinematic());
    a->SetLineColor(Gradient::Solid(Color(1, 0, 0)));
    EXPECT_EQ(a->LineRenderer()->colorGradient(), Gradient::Solid(Color(1, 0, 0)));
}

TEST_F(LineModifierTest, BeeHitPushesOnlyThePieceItHit) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* bodyA = MakeBody("Piece A", {-1, 0}, RigidbodyType2D::Dynamic);
    Rigidbody2D* bodyB = MakeBody("Piece B", {1, 0}, RigidbodyType2D::Dynamic);
    auto* a = bodyA->gameObject()->AddComponent<LineTerrainModifier>();
    auto* b = bodyB->gameObject()->AddComponent<LineTerrainModifier>();
    // Turned before the first frame, so that 30 degrees is recorded as the starting rotation and
    // can be checked after the reset.
    bodyA->transform()->SetRotation(30);
    Frame();  // Start records the starting poses
    EXPECT_EQ(a->DefaultPosition(), Vec2(-1, 0));
    EXPECT_NEAR(a->DefaultRotation(), 30, 1e-4f);

    // The event names the body that was hit. Both pieces hear it, and the other one must ignore
    // it.
    Bee::OnBeeCollidedWithLineTerrainAddForce.Raise(bodyA->gameObject(), {1, 0}, 3);
    EXPECT_GT(bodyA->velocity().Magnitude(), 0.1f);
    // The push follows the piece's own x axis, so the slope of the velocity is tan 30, about
    // 0.577.
    EXPECT_NEAR(bodyA->velocity().y / bodyA->velocity().x, std::tan(30 * kDegToRad), 1e-3f);
    EXPECT_EQ(bodyB->velocity(), Vec2(0, 0));
    // Adds spin, so that the reset has a changed rotation to undo as well as a changed position.
    bodyA->AddTorque(5, ForceMode2D::Impulse);
    Frames(20);
    // Shows that the piece has left its place; otherwise the reset below could pass without doing
    // anything.
    EXPECT_GT(Vec2::Distance(bodyA->position(), {-1, 0}), 0.1f);

    // True restores the recorded pose and makes the body static, so the next bee hit can't move
    // it.
    a->ResetOrContinueLineTerrain(true);
    EXPECT_EQ(bodyA->transform()->position(), Vec3(-1, 0, 0));
    EXPECT_NEAR(bodyA->transform()->rotation(), 30, 1e-3f);
    EXPECT_EQ(bodyA->bodyType(), RigidbodyType2D::Static);
    Bee::OnBeeCollidedWithLineTerrainAddForce.Raise(bodyA->gameObject(), {1, 0}, 3);
    Frames(20);
    EXPECT_EQ(bodyA->transform()->position(), Vec3(-1, 0, 0));

    bodyA->transform()->SetPosition({-1.5f, 0.5f, 0});
    // False makes the body dynamic again and leaves it where it is, rather than returning it to
    // the recorded pose.
    a->ResetOrContinueLineTerrain(false);
    EXPECT_EQ(bodyA->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(bodyA->transform()->position(), Vec3(-1.5f, 0.5f, 0));
    (void)b;
}

TEST_F(LineModifierTest, MarkedBodyHoldsStillWhileDrawingAndFallsWhenPlayStarts) {
    Rigidbody2D* body = MakeBody("Crate", {0, 3}, RigidbodyType2D::Kinematic);
    body->gameObject()->AddComponent<RigidbodyModifier>();
    Down({-1, -2});
    // The finger moves from x = -1 to -0.42 in 30 frames, well below the crate, so the line
    // doesn't touch it while it is being held.
    for (int i = 0; i < 30; ++i) {
        Move({-1 + 0.02f * i, -2});
        Frame();
    }
    EXPECT_NEAR(body->position().y, 3, 1e-5f);
    EXPECT_TRUE(body->isKinematic());
    Up({-0.4f, -2});
    Frame();
    ASSERT_EQ(_roundStartCount, 1);
    EXPECT_FALSE(body->isKinematic());
    // Half a second of play, in which the crate must drop by more than 0.5 units.
    Frames(30);
    EXPECT_LT(body->position().y, 2.5f);
}

}  // namespace
}  // namespace hl::drawing_test
