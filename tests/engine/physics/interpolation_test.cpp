// Smooth motion: at 60 frames per second over 50 steps per second, moving bodies are drawn
// between their last two simulated poses, so every frame moves them; the simulation itself
// stays on the fixed steps. Long frames run a bounded number of steps, at any time scale.
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace hl::test {

namespace {
// Records where a transform is while the frame draws.
struct DrawLog {
    std::vector<float> x;
    std::vector<float> angle;
    int hook = 0;
    explicit DrawLog(Transform* t) {
        hook = FrameHooks::Add(FrameStage::Render, [this, t] {
            x.push_back(t->position().x);
            angle.push_back(t->rotation());
        });
    }
    ~DrawLog() { FrameHooks::Remove(hook); }
};
}  // namespace

TEST_F(PhysicsTest, MovingBodiesAreDrawnBetweenStepsEveryFrame) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
    };
    const Case cases[] = {{"dynamic", RigidbodyType2D::Dynamic},
                          {"kinematic", RigidbodyType2D::Kinematic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineState();
        PhysicsWorld::Reset();
        Rigidbody2D* rb = BoxBody("Mover", {0, 0}, c.type);
        rb->SetGravityScale(0);
        rb->SetVelocity({3, 0});
        rb->SetAngularVelocity(90);
        DrawLog log(rb->transform());
        long stepsBefore = PhysicsWorld::Get().stepCount();
        for (int f = 0; f < 60; ++f) {
            RunEngineFrame(1.0 / 60);
            // Between frames the transform holds the simulated pose, on the fixed steps.
            EXPECT_FLOAT_EQ(rb->transform()->position().x, rb->position().x);
        }
        long steps = PhysicsWorld::Get().stepCount() - stepsBefore;
        EXPECT_EQ(steps, 50);
        EXPECT_NEAR(rb->position().x, 3 * steps * 0.02f, 1e-3);
        ASSERT_EQ(log.x.size(), 60u);
        for (std::size_t i = 2; i < log.x.size(); ++i) {
            EXPECT_NEAR(log.x[i] - log.x[i - 1], 3.0f / 60, 0.005f) << "frame " << i;
            EXPECT_NEAR(log.angle[i] - log.angle[i - 1], 90.0f / 60, 0.2f) << "frame " << i;
        }
    }
}

TEST_F(PhysicsTest, AJumpIsDrawnWhereItLandsNotSlidTo) {
    Rigidbody2D* rb = BoxBody("Mover", {0, 0}, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetVelocity({3, 0});
    for (int f = 0; f < 10; ++f) RunEngineFrame(1.0 / 60);
    DrawLog log(rb->transform());
    rb->SetPosition({-5, 0});
    RunEngineFrame(1.0 / 60);  // may run no step
    ASSERT_EQ(log.x.size(), 1u);
    EXPECT_LE(log.x[0], -5.0f + 0.06f);
    EXPECT_GE(log.x[0], -5.0f);
}

TEST_F(PhysicsTest, LongFramesRunABoundedNumberOfStepsAtAnyTimeScale) {
    struct Case {
        float timeScale;
        double frame;
        long maxSteps;
    };
    const Case cases[] = {{1, 2.0, 17}, {10, 2.0, 17}, {10, 1.0 / 60, 9}, {0.5, 1.0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", frame " << c.frame);
        ResetEngineState();
        PhysicsWorld::Reset();
        BoxBody("Box", {0, 0}, RigidbodyType2D::Dynamic);
        Time::SetTimeScale(c.timeScale);
        long before = PhysicsWorld::Get().stepCount();
        RunEngineFrame(c.frame);
        EXPECT_LE(PhysicsWorld::Get().stepCount() - before, c.maxSteps);
        EXPECT_GE(PhysicsWorld::Get().stepCount() - before, c.maxSteps - 1);
    }
}

}  // namespace hl::test
