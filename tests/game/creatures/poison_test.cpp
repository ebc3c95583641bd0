// The poison drop: launch along its own up axis, what it does on contact, its lifetime.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/creatures/WaspPoison.h"
#include "game/drawing/LineDrawer.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Launches poison drops in a bare scene and follows them through frames until they splash or
// expire. Fire builds a drop under a throwaway shooter, queues its launch with AddForceToPoison
// and then detaches it, so the drop inherits the shooter's turn but flies on its own. The tests
// read the result from the drop's body, from the splash event, or from LiveDrops, which scans the
// world's component list.
class PoisonTest : public CreatureTestScene {
protected:
    // Fires a drop from a shooter at `from` whose up axis is turned by `rotation` degrees.
    static WaspPoison* Fire(Vec2 from, float rotation) {
        GameObject* shooter = GameObject::Create("Shooter");
        shooter->transform()->SetPosition(Vec3(from.x, from.y, 0));
        shooter->transform()->SetRotation(rotation);
        GameObject* drop =
            Instantiate(Prefab("prefabs/wasp_poison.json"), shooter->transform(), false);
        auto* poison = drop->GetComponent<WaspPoison>();
        // Runs while the shooter is still the parent, because the offset and angle are written to
        // the local transform; after detaching they would be world values.
        poison->AddForceToPoison({0, 0}, 0);
        drop->transform()->SetParent(nullptr, true);
        return poison;
    }
    static int LiveDrops() {
        int n = 0;
        for (Component* c : World::Get().components())
            if (dynamic_cast<WaspPoison*>(c) && !c->IsDestroyed()) n++;
        return n;
    }
};

TEST_F(PoisonTest, DropIsPlacedRelativeToItsShooterAndLaunchedNextStep) {
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform()->SetPosition(Vec3(1, 2, 0));
    shooter->transform()->SetRotation(90);
    GameObject* drop = Instantiate(Prefab("prefabs/wasp_poison.json"), shooter->transform(), false);
    auto* poison = drop->GetComponent<WaspPoison>();
    poison->AddForceToPoison({0, -0.4f}, 30);
    // The call has merely armed the launch; the impulse comes with the next frame, after which
    // CanAddForce turns false.
    EXPECT_TRUE(poison->CanAddForce());
    EXPECT_EQ(drop->transform()->localPosition(), Vec3(0, -0.4f, 0));
    EXPECT_FLOAT_EQ(drop->transform()->localRotation(), 30);
    drop->transform()->SetParent(nullptr, true);
    // Read after detaching, so this is the world direction: 90 + 30 = 120 degrees gives about
    // (-0.87, -0.5), hence a launch velocity near (-8.7, -5).
    Vec2 up = drop->transform()->up();
    Frames(1);
    EXPECT_FALSE(poison->CanAddForce());
    auto* body = drop->GetComponent<Rigidbody2D>();
    EXPECT_FALSE(body->isKinematic());
    Vec2 v = body->velocity();
    // An impulse of 10 on a drop of 1 kg, plus one step of gravity.
    EXPECT_NEAR(v.x, up.x * 10, 0.05f);
    // The tolerance is wider than on x because gravity pulls along y.
    EXPECT_NEAR(v.y, up.y * 10, 0.25f);
}

TEST_F(PoisonTest, DropThatHitsNothingIsGoneAfterOneSecond) {
    Fire({0, 0}, 0);
    EXPECT_EQ(LiveDrops(), 1);
    // 49 steps of 0.02 s are 0.98 s, just short of the lifetime; the two further frames reach 1.02
    // s.
    Frames(49);
    EXPECT_EQ(LiveDrops(), 1);
    Frames(2);
    EXPECT_EQ(LiveDrops(), 0);
}

TEST_F(PoisonTest, DropHittingAPetOnItsLeftStingsAndLiftsItLeft) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    LineDrawer::OnDrawEndedStartRound.Raise();
    // Weightless, so the pet stays at the height of the drop's level path.
    pet->FrogRigidbody()->SetGravityScale(0);
    std::vector<std::pair<Vec2, int>> splashes;
    Subscription s = WaspPoison::OnPoisonCollidedWithLineOrFrog.Subscribe(
        [&](Vec2 p, int index) { splashes.emplace_back(p, index); });
    Fire({1.5f, 0}, 90);  // up axis turned to the left
    // The drop covers 1.5 units at about 10 a second, some 8 frames, so 30 is a generous limit. A
    // result above zero means the condition was met in time.
    int frames = FramesUntil([&] { return !splashes.empty(); }, 30);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0].second, 1);
    EXPECT_EQ(pet->GetHealth(), 50);
    EXPECT_NEAR(pet->FrogRigidbody()->velocity().x, -0.05f, 1e-3);
    Frames(1);
    EXPECT_EQ(LiveDrops(), 0);
}

TEST_F(PoisonTest, DropHittingAnUntaggedWallStillSplashes) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vec3(0, 2, 0));
    // The wall's underside is at 2 - 0.25 = 1.75, straight above the drop, so the splash must lie
    // well above y = 1.
    wall->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    std::vector<Vec2> splashes;
    Subscription s = WaspPoison::OnPoisonCollidedWithLineOrFrog.Subscribe(
        [&](Vec2 p, int) { splashes.push_back(p); });
    Fire({0, 0}, 0);
    int frames = FramesUntil([&] { return !splashes.empty(); }, 30);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(splashes[0].x, 0, 1e-3);
    EXPECT_GT(splashes[0].y, 1.0f);
    Frames(1);
    EXPECT_EQ(LiveDrops(), 0);
}

}  // namespace
}  // namespace hl::test
