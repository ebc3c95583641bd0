// The cracked tree: the loose half waits for the round start, then falls and is drawn in front.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/drawing/LineDrawer.h"
#include "game/hazards/CrackedTreeManager.h"
#include "tests/game/hazards/HazardTestScene.h"

namespace hl::test {
namespace {

class CrackedTreeTest : public HazardTestScene {};

TEST_F(CrackedTreeTest, LooseHalfFallsOnlyFromTheRoundStartAndCanBePutBack) {
    Ground(-3);
    GameObject* tree = SpawnHazard("cracked_tree", {0, -1.7f});
    auto* manager = tree->GetComponent<CrackedTreeManager>();
    ASSERT_TRUE(manager->SecondHalfBody());
    Transform* half = manager->SecondHalfBody()->transform();
    // A pet resting on it does not move it before the round starts.
    FrogObjectManager* pet = SpawnPet({0.5f, 0.6f});
    Release(pet);
    Frames(60);
    EXPECT_EQ(half->localPosition().xy(), manager->DefaultPositionSecondHalf());
    EXPECT_EQ(manager->SecondHalfSprite()->sortingOrder(), 0);

    LineDrawer::OnDrawEndedStartRound.Raise();
    EXPECT_EQ(manager->SecondHalfBody()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(manager->SecondHalfSprite()->sortingOrder(), 3);
    Frames(60);
    EXPECT_NE(half->localPosition().xy(), manager->DefaultPositionSecondHalf()) << "it broke off";

    manager->ResetOrContinueSecondHalfCrackedTree(true);
    EXPECT_EQ(half->localPosition().xy(), manager->DefaultPositionSecondHalf());
    EXPECT_EQ(manager->SecondHalfBody()->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(manager->SecondHalfSprite()->sortingOrder(), 0);
    manager->ResetOrContinueSecondHalfCrackedTree(false);
    EXPECT_EQ(manager->SecondHalfBody()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(manager->SecondHalfSprite()->sortingOrder(), 3);
}

}  // namespace
}  // namespace hl::test
