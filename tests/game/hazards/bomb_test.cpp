// The bomb: what sets it off, whom the explosion reaches, and that it removes only itself.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/hazards/HazardTestScene.h"

namespace hl::test {
namespace {

// Drops bombs from the real prefab onto lava, a line or each other, and checks the explosion, the
// harm to the pet and the cleanup. A spawned bomb is held still until it is released, so each test
// places its objects first and then releases what should fall. Most bombs sit under a shared level
// object, which lets the tests see that a bomb leaves its parent in place. Frames are run after
// the explosion because damage, animation and removal follow it.
class BombTest : public HazardTestScene {
protected:
    void SetUp() override {
        HazardTestScene::SetUp();
        Ground(-3);
        _level = GameObject::Create("Level");
    }
    // Runs until the bomb has exploded (at most 3 s); false when it never did.
    static bool UntilExploded(BombChild* bomb) {
        // 150 frames make up the 3 s limit, so a frame lasts 0.02 s here. A result that is not
        // positive counts as a timeout.
        return FramesUntil([&] { return bomb->IsExploded(); }, 150) > 0;
    }
    GameObject* _level = nullptr;
};

TEST_F(BombTest, FallingIntoLavaFarFromThePetStillKillsIt) {
    // A trigger that reaches from y = -3, the top of the ground, to -2, so the falling bomb enters
    // it. The pet stands 6 units away.
    Box("Lava", "Lava", {3, -2.5f}, {2, 1}, true);
    FrogObjectManager* pet = SpawnPet({-3, -2.5f});
    BombChild* bomb = SpawnBomb({3, 0}, _level->transform());
    Frames(5);
    EXPECT_FALSE(bomb->IsExploded()) << "held still until the round starts";
    Release(bomb->gameObject());
    ASSERT_TRUE(UntilExploded(bomb));
    // The exploded bomb is fixed in place with its collider off, so it neither falls on nor gets
    // in the way of other bodies while the explosion plays.
    EXPECT_EQ(bomb->Body()->bodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(bomb->BombCollider()->enabled());
    EXPECT_TRUE(bomb->ExplosionObject()->activeSelf());
    Frames(3);
    EXPECT_EQ(pet->GetHealth(), 0);
    EXPECT_TRUE(pet->FrogAnimator()->GetBool("IsBombExploded"));
    EXPECT_EQ(_lostCount, 1);
    // When the explosion has played, the bomb removes itself and nothing above it.
    Ref<GameObject> bombObject(bomb->gameObject());
    // 60 frames are 1.2 s, long enough for the explosion to finish. The Ref can still be tested
    // after the object is gone, which the plain bomb pointer could not.
    Frames(60);
    EXPECT_FALSE(bombObject);
    EXPECT_FALSE(_level->IsDestroyed());
    EXPECT_EQ(_level->transform()->childCount(), 0);
}

TEST_F(BombTest, TwoTouchingBombsBothExplode) {
    FrogObjectManager* pet = SpawnPet({-2.2f, -2.5f});
    BombChild* lower = SpawnBomb({0, -2.6f}, _level->transform());
    BombChild* upper = SpawnBomb({0.1f, -1}, _level->transform());
    Release(lower->gameObject());
    Release(upper->gameObject());
    // Waits for the falling upper bomb; by then the lower one must have gone off too.
    ASSERT_TRUE(UntilExploded(upper));
    EXPECT_TRUE(lower->IsExploded());
    Frames(3);
    // Two hits of 100 on a pet that starts at 100 leave -100, so health is not stopped at zero.
    EXPECT_EQ(pet->GetHealth(), -100) << "each explosion hits every pet";
}

TEST_F(BombTest, BombRestingOnTheLineNeverExplodes) {
    Box("Line", "Line", {0, -1}, {3, 0.2f});
    FrogObjectManager* pet = SpawnPet({0, -2.5f});
    BombChild* bomb = SpawnBomb({0.3f, 1}, _level->transform());
    Release(bomb->gameObject());
    // The same 3 s that the other tests allow for an explosion. The height check afterwards rules
    // out a bomb that slipped past the line.
    Frames(150);
    EXPECT_FALSE(bomb->IsExploded());
    EXPECT_GT(bomb->transform()->position().y, -1) << "it rests on the line";
    EXPECT_EQ(pet->GetHealth(), 100);
    EXPECT_EQ(_lostCount, 0);
}

TEST_F(BombTest, BombDestroyedMidExplosionLeavesNothingBehind) {
    FrogObjectManager* pet = SpawnPet({0, -2.5f});
    Release(pet);
    BombChild* bomb = SpawnBomb({0, -1}, _level->transform());
    // Counted after the pet and the bomb are set up, so the comparison at the end shows just the
    // routines that the release and explosion left running.
    std::size_t routinesBefore = RoutineScheduler::Get().Count();
    Release(bomb->gameObject());
    ASSERT_TRUE(UntilExploded(bomb));
    Ref<GameObject> explosion(bomb->ExplosionObject());
    // Destroyed while the explosion is still playing, so the explosion object and its routines
    // must go without the bomb finishing its own removal.
    Destroy(bomb->gameObject());
    Frames(60);
    EXPECT_FALSE(explosion);
    EXPECT_EQ(RoutineScheduler::Get().Count(), routinesBefore);
    EXPECT_EQ(_level->transform()->childCount(), 0);
    EXPECT_LE(pet->GetHealth(), 0);
}

TEST_F(BombTest, RightHalfBombsAreMirrored) {
    for (float x : {-1.5f, 0.0f, 1.5f}) {
        BombChild* bomb = SpawnBomb({x, 2});
        // Read before the first frame, because that frame does the mirroring. The sprite and the
        // collider must flip together, and x = 0 counts as the left half.
        float offsetX = bomb->BombCollider()->offset().x;
        Frames(1);
        bool isMirrored = x > 0;
        EXPECT_EQ(bomb->BombSprite()->flipX(), isMirrored) << x;
        EXPECT_FLOAT_EQ(bomb->BombCollider()->offset().x, isMirrored ? -offsetX : offsetX) << x;
        EXPECT_EQ(bomb->DefaultPosition(), Vec2(x, 2));
    }
}

TEST_F(BombTest, ExplosionPlaysItsFrames) {
    Box("Lava", "Lava", {0, -2.5f}, {2, 1}, true);
    BombChild* bomb = SpawnBomb({0, -1});
    Release(bomb->gameObject());
    ASSERT_TRUE(UntilExploded(bomb));
    Animator* animator = bomb->ExplosionObject()->GetComponent<Animator>();
    auto* sprite = bomb->ExplosionObject()->GetComponent<SpriteRenderer>();
    // Gives the animator one frame after the explosion to enter the state and show a sprite.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "explode");
    ASSERT_TRUE(sprite->sprite());
    EXPECT_TRUE(sprite->isActiveAndEnabled());
}

}  // namespace
}  // namespace hl::test
