// Hinge joints and buoyancy areas.
#include "PhysicsFixture.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace hl::test {

TEST_F(PhysicsTest, HingeKeepsTwoBodiesTogether) {
    Rigidbody2D* anchorBody = BoxBody("Anchor", {0, 5}, RigidbodyType2D::Kinematic);
    Rigidbody2D* weight = BoxBody("Weight", {1.5f, 5}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    auto* hinge = weight->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(anchorBody);
    hinge->SetAnchor({-1.5f, 0});
    float lowest = weight->position().y;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, weight->position().y);
        ASSERT_NEAR(Vec2::Distance(weight->position(), anchorBody->position()), 1.5f, 0.05f);
    }
    ASSERT_TRUE(hinge->IsConnected());
    EXPECT_LT(lowest, 3.6f);  // swung down on its arm

    // The connected body leaves: the joint goes, and the weight falls free.
    anchorBody->gameObject()->SetActive(false);
    EXPECT_FALSE(hinge->IsConnected());
    Steps(50);
    EXPECT_LT(weight->position().y, 2.0f);
}

TEST_F(PhysicsTest, HingeWithAGivenConnectedAnchorPinsToTheWorld) {
    Rigidbody2D* weight = BoxBody("Weight", {0, 0}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    auto* hinge = weight->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedAnchor({0, 2});
    Steps(200);
    EXPECT_NEAR(hinge->connectedAnchor().y, 2, 1e-6);
    EXPECT_NEAR(weight->position().x, 0, 0.05f);
    EXPECT_NEAR(weight->position().y, 2, 0.05f);  // pulled to the pin, turning around it
}

TEST_F(PhysicsTest, BoxFloatsInABuoyancyArea) {
    GameObject* water = Ground({0, -2}, {10, 4});
    water->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* effector = water->AddComponent<BuoyancyEffector2D>();
    effector->SetSurfaceLevel(2);
    effector->SetDensity(2);
    EXPECT_FLOAT_EQ(effector->SurfaceLevelWorld(), 0);
    Rigidbody2D* box = BoxBody("Box", {0, 2}, RigidbodyType2D::Dynamic);
    // Half as dense as the water: it bobs around half under the surface, ever less.
    float early = 0, late = 0;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        float swing = std::abs(box->position().y);
        if (i >= 100 && i < 200) early = std::max(early, swing);
        if (i >= 400) late = std::max(late, swing);
    }
    EXPECT_LT(late, 0.15f);
    EXPECT_LT(late, early);

    Rigidbody2D* heavy = BoxBody("Heavy", {3, 2}, RigidbodyType2D::Dynamic);
    heavy->SetMass(10);
    Steps(200);
    EXPECT_LT(heavy->position().y, -3);  // denser than the water: sinks
}

}  // namespace hl::test
