// Bodies: types, gravity, moves, forces, activation, copies and transform sync.
#include "PhysicsFixture.h"

namespace hl::test {

// Takes one body through dynamic, kinematic, static and back to dynamic; the collider must keep
// exactly one fixture and its link to the body throughout.
TEST_F(PhysicsTest, BodyTypeSwitchKeepsCollidersAndFollowsVelocityRules) {
    Rigidbody2D* rb = BoxBody("Box", {0, 5}, RigidbodyType2D::Dynamic);
    auto* box = rb->GetComponent<BoxCollider2D>();
    Steps(1);
    ASSERT_EQ(box->fixtures().size(), 1u);
    EXPECT_LT(rb->velocity().y, 0);  // falling

    rb->SetIsKinematic(true);
    rb->SetVelocity({1, 0});
    Steps(10);
    EXPECT_EQ(box->fixtures().size(), 1u);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5);  // no gravity on a kinematic body

    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb->velocity().SqrMagnitude(), 0);  // static bodies stand still
    // A velocity set on a static body must be dropped, not stored for a later change of type.
    rb->SetVelocity({3, 3});
    EXPECT_EQ(rb->velocity().SqrMagnitude(), 0);
    EXPECT_EQ(box->attachedRigidbody(), rb);

    // Clearing the kinematic flag on a static body makes it dynamic, so it has to fall again.
    rb->SetIsKinematic(false);
    float y = rb->position().y;
    Steps(10);
    EXPECT_LT(rb->position().y, y);
    EXPECT_EQ(box->fixtures().size(), 1u);
    // Box2D gives static bodies a mass of zero, so the body's own mass has to survive the static
    // phase.
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-6);
}

TEST_F(PhysicsTest, KinematicBodyIsMovedNeitherByGravityNorByContacts) {
    Rigidbody2D* platform = BoxBody("Platform", {0, 0}, RigidbodyType2D::Kinematic, {4, 1});
    Rigidbody2D* ball = BoxBody("Ball", {0, 3}, RigidbodyType2D::Dynamic);
    // Heavy and fast, to push as hard as possible: the ball covers the 2 units to the platform in
    // about 0.1 s of the 1.2 s simulated.
    ball->SetMass(50);
    ball->SetVelocity({0, -20});
    Steps(60);
    EXPECT_NEAR(platform->position().x, 0, 1e-6);
    EXPECT_NEAR(platform->position().y, 0, 1e-6);
    EXPECT_NEAR(platform->rotation(), 0, 1e-6);
    // The platform's top is at 0.5 and the ball is a box 1 unit high, so it rests near y = 1.
    EXPECT_GT(ball->position().y, 0.5f);  // the ball rests on it
}

TEST_F(PhysicsTest, ExplicitMassOverridesShapeArea) {
    // The shape covers 16 square units, so a mass worked out from its area would differ clearly
    // from the 2 set here.
    Rigidbody2D* big = BoxBody("Big", {0, 0}, RigidbodyType2D::Dynamic, {4, 4});
    big->SetMass(2);
    Steps(1);
    EXPECT_NEAR(big->nativeBody()->GetMass(), 2.0f, 1e-4);
    // Box2D recomputes a body's mass when a fixture with density is added, so the explicit value
    // has to be applied again after this.
    big->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(3);
    Steps(1);
    EXPECT_NEAR(big->nativeBody()->GetMass(), 2.0f, 1e-4);
}

TEST_F(PhysicsTest, MovePositionAndRotationReachTheTargetInOneStep) {
    Rigidbody2D* rb = BoxBody("Bee", {0, 0}, RigidbodyType2D::Kinematic);
    // The move is about 3.35 units long, beyond Box2D's default limit of 2 units of translation
    // per step, so a velocity alone would fall short of the target.
    rb->MovePosition({3, 1.5f});
    rb->MoveRotation(30);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->position().x, 3);
    EXPECT_FLOAT_EQ(rb->position().y, 1.5f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-4);
    EXPECT_NEAR(rb->transform()->position().x, 3, 1e-6);
    EXPECT_NEAR(rb->transform()->rotation(), 30, 1e-4);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0, 1e-6);  // the move's velocity does not linger
    // A second step without a new request shows that the move is used up and not repeated.
    Steps(1);
    EXPECT_FLOAT_EQ(rb->position().x, 3);
}

TEST_F(PhysicsTest, ForcesAndImpulsesFollowTheBodyFrame) {
    Rigidbody2D* rb = BoxBody("Box", {0, 0}, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetMass(2);
    // After a quarter turn the body's own x axis points along world y, so the relative impulse of
    // 1 on a mass of 2 gives 0.5 upwards. Impulses change the velocity at once, so no step is
    // needed.
    rb->SetRotation(90);
    rb->AddRelativeForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-5);

    rb->SetVelocity({});
    // An impulse in world axes ignores the rotation: 4 / 2 = 2 along x.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5);

    rb->SetVelocity({});
    rb->AddForceAtPosition({0, 1}, rb->position() + Vec2{0.5f, 0}, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0);  // pushed up on the right: turns anticlockwise
}

TEST_F(PhysicsTest, TransformsMovedByCodeReachTheBodyAndPosesComeBack) {
    Rigidbody2D* rb = BoxBody("Box", {0, 0}, RigidbodyType2D::Dynamic);
    // The body was made at the origin, so the step has to read the changed transform before it
    // simulates and write the result back afterwards.
    rb->transform()->SetPosition({5, 5, 2});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5, 1e-5);
    EXPECT_LT(rb->transform()->position().y, 5.0f);  // fell, and the transform shows it
    // The simulation has no z, so writing the pose back must leave the transform's own value
    // alone.
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 2);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
    Ground();
    Rigidbody2D* rb = BoxBody("Box", {0, 3}, RigidbodyType2D::Dynamic);
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(rb->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* childCircle = child->AddComponent<CircleCollider2D>();
    Steps(1);
    // The box and the child's circle both count, because a collider without a body of its own
    // attaches to the one above it.
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    EXPECT_EQ(childCircle->attachedRigidbody(), rb);

    // Deactivating the parent also takes the shapes off the child, although the child itself was
    // not switched off.
    rb->gameObject()->SetActive(false);
    EXPECT_EQ(rb->nativeBody(), nullptr);
    EXPECT_FALSE(childCircle->HasShapes());
    Steps(100);
    // Two seconds of falling would move it far; the tolerance only covers the one step simulated
    // before deactivation.
    EXPECT_NEAR(rb->transform()->position().y, 3, 0.05f);

    rb->gameObject()->SetActive(true);
    Steps(1);
    ASSERT_NE(rb->nativeBody(), nullptr);
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    EXPECT_TRUE(childCircle->HasShapes());
    Steps(150);
    // Lying flat, a box 1 unit high rests near y = 0.5, so the two bounds show that it landed and
    // did not sink in.
    EXPECT_LT(rb->position().y, 1.0f);  // fell onto the ground
    EXPECT_GT(rb->position().y, 0.3f);
}

TEST_F(PhysicsTest, InstantiatedCopiesGetTheirOwnBodies) {
    GameObject* prefab = GameObject::CreateTemplate("Crate");
    auto* rb = prefab->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    prefab->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    // A template holds settings only; native bodies belong to its active copies.
    EXPECT_EQ(rb->nativeBody(), nullptr);
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    Steps(1);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rbB = b->GetComponent<Rigidbody2D>();
    ASSERT_NE(ra->nativeBody(), nullptr);
    ASSERT_NE(rbB->nativeBody(), nullptr);
    EXPECT_NE(ra->nativeBody(), rbB->nativeBody());
    EXPECT_FLOAT_EQ(ra->mass(), 3);
    // The copied collider must point to the body on its own object, not to the template's.
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->attachedRigidbody(), ra);
    EXPECT_EQ(ra->attachedColliderCount(), 1);
}

TEST_F(PhysicsTest, ScaleAppliesToShapesAndBounds) {
    GameObject* g = Object("Box", {1, 2});
    g->transform()->SetLocalScale({2, 3, 1});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetOffset({0.5f, 0});
    // Read before any step, so the bounds must already reflect the scale, which also applies to
    // the offset: the centre is 1 + 0.5 * 2 = 2 and the size 1 * 2 by 1 * 3.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4);
    EXPECT_NEAR(b.center.y, 2, 1e-4);
    EXPECT_NEAR(b.size.x, 2, 1e-4);
    EXPECT_NEAR(b.size.y, 3, 1e-4);
    g->transform()->SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_NEAR(box->bounds().size.y, 1, 1e-4);
    // At scale 1 the centre is 1 + 0.5 = 1.5, and half the width of 1 puts the left side at 1.
    EXPECT_NEAR(box->bounds().min().x, 1, 1e-4);
}

TEST_F(PhysicsTest, FrameLoopStepsTheWorld) {
    Rigidbody2D* rb = BoxBody("Box", {0, 10}, RigidbodyType2D::Dynamic);
    for (int i = 0; i < 30; ++i) RunEngineFrame(1.0 / 60);
    EXPECT_LT(rb->transform()->position().y, 9.5f);
    // Half a second holds about 25 steps of 0.02 s; the lower limit leaves room for rounding.
    EXPECT_GT(PhysicsWorld::Get().stepCount(), 20);
}

}  // namespace hl::test

namespace hl::test {

// A dynamic box driven by MovePosition into a wall is stopped by it, as a kinematic one is not.
TEST_F(PhysicsTest, MovePositionOfADynamicBodyCollides) {
    Ground({0, 0}, {1, 6});  // a wall 1 unit thick at x = 0
    Rigidbody2D* box = BoxBody("Box", {-3, 0}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    box->SetGravityScale(0);
    // The wall spans y from -3 to 3, so the ghost's path at y = 2 runs through it as well.
    Rigidbody2D* ghost = BoxBody("Ghost", {-3, 2}, RigidbodyType2D::Kinematic, {0.5f, 0.5f});
    for (int i = 0; i < 100; ++i) {
        // Each target is relative to where the box is now, so a blocked box keeps pushing with 0.1
        // per step and does not build up a distant target.
        box->MovePosition(box->position() + Vec2{0.1f, 0});
        ghost->MovePosition(ghost->position() + Vec2{0.1f, 0});
        Steps(1);
    }
    // The wall's face is at -0.5 and the box's half width is 0.25, so it stops near -0.75, while
    // the ghost covers -3 + 100 * 0.1 = 7.
    EXPECT_LT(box->position().x, -0.7f);  // held on the near side of the wall
    EXPECT_NEAR(ghost->position().x, 7, 1e-3);
    EXPECT_NEAR(box->position().y, 0, 0.05f);

    // Free of obstacles the move still lands on its target in one step, gravity and drag included.
    box->SetPosition({-3, 3});
    box->SetGravityScale(1);
    box->SetDrag(2);
    // This step lets the body gain falling speed, which the move then has to cancel.
    Steps(1);
    box->MovePosition({-2.5f, 3.2f});
    Steps(1);
    EXPECT_NEAR(box->position().x, -2.5f, 1e-4);
    EXPECT_NEAR(box->position().y, 3.2f, 1e-4);

    // Turning while moving, with the centre of mass away from the origin.
    GameObject* lopsided = Object("Lopsided", {5, 5});
    auto* rb = lopsided->AddComponent<Rigidbody2D>();
    // The offset puts the centre of mass at (1, 0) in body space. Box2D turns a body about that
    // centre, so the move has to aim the centre at about (6.21, 5.71) for the origin to land on
    // (5.5, 5) at 45 degrees.
    lopsided->AddComponent<BoxCollider2D>()->SetOffset({1, 0});
    Steps(1);
    rb->MovePosition({5.5f, 5});
    rb->MoveRotation(45);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5.5f, 1e-3);
    EXPECT_NEAR(rb->position().y, 5, 1e-3);
    EXPECT_NEAR(rb->rotation(), 45, 0.1f);
}

}  // namespace hl::test
