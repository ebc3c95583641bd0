// The spider: the way down and back up in world units under the scaled level grid, its stops,
// the grab of the line or a pet, and the two bites.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/creatures/Spider.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Drives a spider down its thread towards a target height, then checks what it holds and how it
// climbs back. PlaceSpider builds the scaled parent and the prefab, OnFrogSpawned supplies the
// target, and Release starts the descent through the game's hook. The event has to come after the
// spider is placed and before the release, or the spider has no target. From there the frames move
// it from Chase through Backup to Idle, and the tests compare world heights, joints and pet
// health.
class SpiderTest : public CreatureTestScene {
protected:
    // A spider placed like a level places it (under a node scaled 1/2.4), its thread tied at
    // `anchor`, released by the spawner's hook as at the round start.
    Spider* PlaceSpider(Vec2 anchor) {
        GameObject* grid = GameObject::Create("Grid");
        // Under this scale one world unit is 2.4 local units, so a speed applied to the local
        // position without conversion would show up as a wrong world distance.
        grid->transform()->SetLocalScale(Vec3(1 / 2.4f, 1 / 2.4f, 1));
        GameObject* s = Instantiate(Prefab("prefabs/spider.json"), grid->transform(), false);
        s->transform()->SetPosition(Vec3(anchor.x, anchor.y, 0));
        // The prefab's root stays at the anchor; its first child is the part that moves and
        // carries the Spider component.
        return s->transform()->GetChild(0)->gameObject()->GetComponent<Spider>();
    }
    static void Release(Spider* spider) {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper,
        // not the calling test.
        ASSERT_TRUE(GameSeams::startSpiderChase);
        GameSeams::startSpiderChase(spider->gameObject());
    }
    // Gives the spider a height to aim for without a collider, so the descent can be tested with
    // nothing there to grab.
    GameObject* Marker(Vec2 at) {
        GameObject* m = GameObject::Create("Pet Marker");
        m->transform()->SetPosition(Vec3(at.x, at.y, 0));
        return m;
    }
    static float Y(Spider* spider) { return spider->transform()->position().y; }
    static Animator* Anim(Spider* spider) {
        return spider->gameObject()->GetComponentInChildren<Animator>(true);
    }
    // A released line body lying at `center`, as wide as `width`.
    static GameObject* LineBody(Vec2 center, float width) {
        GameObject* line = GameObject::Create("Line");
        line->SetTag("Line");
        line->transform()->SetPosition(Vec3(center.x, center.y, 0));
        line->AddComponent<BoxCollider2D>()->SetSize({width, 0.2f});
        auto* body = line->AddComponent<Rigidbody2D>();
        body->SetMass(4);
        // Without gravity the line stays where it was put until the spider pulls it, so a change
        // in height comes from the haul.
        body->SetGravityScale(0);
        return line;
    }
};

TEST_F(SpiderTest, DropsTwoWorldUnitsASecondToThePetsHeightAndClimbsBackToIdle) {
    Spider* spider = PlaceSpider({0, 3});
    SpawnerManager::OnFrogSpawned.Raise(Marker({0, -1})->transform());
    Frames(1);
    // Taken after one frame, so the later distances are measured from where the spider really
    // hangs and not from the anchor.
    float start = Y(spider);
    Vec3 startLocal = spider->transform()->localPosition();
    EXPECT_EQ(spider->DefaultPosition(), startLocal);
    Release(spider);
    Frames(25);
    // 25 frames are 0.5 s, which at 2 units a second is 1 unit; the tolerance is less than one
    // frame's travel of 0.04.
    EXPECT_NEAR(start - Y(spider), 1.0f, 0.03f);
    EXPECT_TRUE(Anim(spider)->GetBool("IsChasing"));
    // The thread runs from the anchor to the spider.
    LineRenderer* thread = spider->Thread();
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(thread->positionCount(), 2);
    // The thread's points are in the same local space as the spider's position, so they are
    // compared without conversion.
    EXPECT_EQ(thread->GetPosition(1), spider->transform()->localPosition());

    // About 4 units at 2 a second take 2 s, or 100 frames; 300 leaves ample room.
    int frames = FramesUntil(
        [&] { return spider->CurrentSpiderAction() == SpiderAction::Backup; }, 300);
    ASSERT_GT(frames, 0);
    // The descent may end up to 0.05 above the pet's height, and the next check allows a slight
    // overshoot below it.
    EXPECT_LE(Y(spider), -1 + 0.05f);
    EXPECT_GT(Y(spider), -1 - 0.1f);
    EXPECT_FALSE(Anim(spider)->GetBool("IsChasing"));
    float bottom = Y(spider);
    Frames(50);
    EXPECT_NEAR(Y(spider) - bottom, 1.5f, 0.05f) << "climbs 1.5 world units a second";
    FramesUntil([&] { return spider->CurrentSpiderAction() == SpiderAction::Idle; }, 400);
    EXPECT_EQ(spider->CurrentSpiderAction(), SpiderAction::Idle);
    // The climb may end a little above the start, never below it, so this is a lower bound in
    // local units.
    EXPECT_GE(spider->transform()->localPosition().y, startLocal.y);
}

TEST_F(SpiderTest, LongFramesStillEndTheDescentAndNoTargetEndsItAtOnce) {
    Spider* spider = PlaceSpider({0, 3});
    SpawnerManager::OnFrogSpawned.Raise(Marker({0, -1})->transform());
    Release(spider);
    // 10 frames a second: steps of 0.2 units jump over the 0.05 window.
    for (int i = 0; i < 40 && spider->CurrentSpiderAction() == SpiderAction::Chase; ++i)
        RunEngineFrame(0.1);
    EXPECT_NE(spider->CurrentSpiderAction(), SpiderAction::Chase);
    // One long frame moves the spider 0.2 units, so it may pass -1 by about a step, but must not
    // keep falling.
    EXPECT_GT(Y(spider), -1.3f);

    // Placed after the only OnFrogSpawned event in this test, so this spider never learns of a
    // target.
    Spider* lonely = PlaceSpider({2, 3});
    float start = Y(lonely);
    Release(lonely);
    Frames(1);
    // With no target the descent is over within one frame, and the short way back ends in Idle at
    // nearly the starting height.
    EXPECT_NE(lonely->CurrentSpiderAction(), SpiderAction::Chase);
    Frames(10);
    EXPECT_EQ(lonely->CurrentSpiderAction(), SpiderAction::Idle);
    EXPECT_NEAR(Y(lonely), start, 0.1f);
}

TEST_F(SpiderTest, GrabbedPetIsBittenToFiftyAtOnceAndToZeroHalfASecondLater) {
    FrogObjectManager* pet = SpawnPet({0, -2});
    Spider* spider = PlaceSpider({0, 1});
    // The marker shares the pet's position, so the way to the target height leads into the pet's
    // collider.
    SpawnerManager::OnFrogSpawned.Raise(Marker({0, -2})->transform());
    LineDrawer::OnDrawEndedStartRound.Raise();
    pet->FrogRigidbody()->SetGravityScale(0);
    Release(spider);
    int frames = FramesUntil([&] { return spider->IsSpiderGrabbed(); }, 200);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(spider->GrabbedBody(), pet->FrogRigidbody());
    // The first bite lands in the very frame of the grab, so no further frame is run before this
    // check.
    EXPECT_EQ(pet->GetHealth(), 50);
    EXPECT_TRUE(pet->FrogAnimator()->GetBool("IsFrogHurt"));
    EXPECT_TRUE(Anim(spider)->GetBool("IsGrabbing"));
    EXPECT_EQ(spider->CurrentSpiderAction(), SpiderAction::Backup);
    Rigidbody2D* body = pet->FrogRigidbody();
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    // The pet hangs from a joint on its own object, so it stays a physics body while it is hauled.
    ASSERT_NE(pet->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_EQ(_lostCount, 0);
    // 26 frames are 0.52 s, just past the half second, so the second bite has landed and the round
    // is lost exactly once.
    Frames(26);
    EXPECT_EQ(pet->GetHealth(), 0);
    EXPECT_TRUE(pet->FrogAnimator()->GetBool("IsFrogStung"));
    EXPECT_EQ(_lostCount, 1);
}

TEST_F(SpiderTest, SpiderThatTouchesTheLineFirstNeverGrabsThePet) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    // Three units wide and centred under the anchor, the line lies across the thread's path 1.5
    // units above the pet.
    GameObject* line = LineBody({0, -1.5f}, 3);
    Spider* spider = PlaceSpider({0, 1});
    SpawnerManager::OnFrogSpawned.Raise(Marker({0, -3})->transform());
    LineDrawer::OnDrawEndedStartRound.Raise();
    pet->FrogRigidbody()->SetGravityScale(0);
    Release(spider);
    // 4 s cover the way down to the line and much of the climb, giving a wrong second grab time to
    // show.
    Frames(200);
    EXPECT_TRUE(spider->IsSpiderGrabbed());
    EXPECT_EQ(spider->GrabbedBody(), line->GetComponent<Rigidbody2D>());
    EXPECT_NE(line->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_EQ(pet->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_EQ(pet->GetHealth(), 100);
    EXPECT_EQ(_lostCount, 0);
    // The line hangs from the spider where it was touched.
    auto* joint = line->GetComponent<HingeJoint2D>();
    // The anchor is stored in the line's local space; GetPoint turns it into the world point that
    // has to stay at the spider while the line swings or rises.
    Vec2 held = line->GetComponent<Rigidbody2D>()->GetPoint(joint->anchor());
    EXPECT_LT(Vec2::Distance(held, spider->transform()->position().xy()), 0.05f);
    EXPECT_GT(line->transform()->position().y, -1.5f) << "hauled up";
}

TEST_F(SpiderTest, LineWedgedUnderStoneStopsTheClimbInsteadOfPassingThrough) {
    GameObject* roof = GameObject::Create("Roof");
    roof->SetTag("Obstacle");
    roof->transform()->SetPosition(Vec3(0, -0.9f, 0));
    // The roof spans y from -1.1 to -0.7 and the line's top is at -1.4, so the line can rise about
    // 0.3 before it jams.
    roof->AddComponent<BoxCollider2D>()->SetSize({4, 0.4f});
    GameObject* line = LineBody({0, -1.5f}, 3);
    Spider* spider = PlaceSpider({0, 1});
    SpawnerManager::OnFrogSpawned.Raise(Marker({0, -3})->transform());
    // This test raises no round-start event; the release alone sets the spider going and lets it
    // take hold of the line.
    Release(spider);
    Frames(300);
    ASSERT_TRUE(spider->IsSpiderGrabbed());
    // The climb gives up and settles in Idle although the spider is still short of its starting
    // height.
    EXPECT_EQ(spider->CurrentSpiderAction(), SpiderAction::Idle);
    EXPECT_LT(line->transform()->position().y, -1.1f) << "still under the roof";
}

TEST_F(SpiderTest, NothingIsGrabbedBeforeTheRoundStarts) {
    FrogObjectManager* pet = SpawnPet({0, 0.4f});
    // Hung 0.6 above the pet's centre so that the two touch, but neither the round-start event nor
    // the release is given.
    Spider* spider = PlaceSpider({0, 1});
    Frames(20);  // the spider hangs on the pet
    EXPECT_FALSE(spider->IsSpiderGrabbed());
    EXPECT_EQ(pet->GetHealth(), 100);
}

}  // namespace
}  // namespace hl::test
