// The bee: hop, chase, retreat and re-chase, the return home, contacts and the WASP type's shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/WaspPoison.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

class BeeTest : public CreatureTestScene {
protected:
    // The tag doubles as the object's name. No rigidbody is added, so the box stays where it is
    // put.
    static GameObject* StaticBox(const char* tag, Vec2 position, Vec2 size) {
        GameObject* g = GameObject::Create(tag);
        g->SetTag(tag);
        g->transform()->SetPosition(Vec3(position.x, position.y, 0));
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
    // A pet object with a single "Blue Sensor" at a local offset.
    static FrogObjectManager* LonePet(Vec2 position, Vec2 sensorOffset) {
        // Having one sensor removes the randomness from the bee's pick. The sensor is tagged and
        // parented before the manager component is added, so the child is already in place when
        // that component starts. No collider or rigidbody is added here.
        GameObject* pet = GameObject::Create("Lone Pet");
        pet->SetTag("Frog");
        pet->transform()->SetPosition(Vec3(position.x, position.y, 0));
        GameObject* sensor = GameObject::Create("Sensor");
        sensor->SetTag("Blue Sensor");
        sensor->transform()->SetParent(pet->transform(), false);
        sensor->transform()->SetLocalPosition(Vec3(sensorOffset.x, sensorOffset.y, 0));
        return pet->AddComponent<FrogObjectManager>();
    }
    // Counts only live objects that carry a WaspPoison component; another object with the same
    // name is left out, and so is a drop already marked as destroyed.
    static int CountObjectsNamed(const std::string& name) {
        int n = 0;
        for (Component* c : World::Get().components())
            if (auto* p = dynamic_cast<WaspPoison*>(c);
                p && !p->IsDestroyed() && p->gameObject()->name() == name)
                n++;
        return n;
    }
};

TEST_F(BeeTest, HopGoesOneToTwoUnitsTowardsTheMiddle) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    struct Case {
        float x;
        float minDx, maxDx;
    };
    // A bee left of the middle hops right and one on the right hops left; x = 0 counts as the
    // right side. From x = -2 the target lies between -1 and 0, from x = 0 between -2 and -1.
    for (Case c : {Case{-2, 1, 2}, Case{-0.01f, 1, 2}, Case{0, -2, -1}, Case{2, -2, -1}}) {
        // The hop length is random, so each start is tried with 20 bees.
        for (int i = 0; i < 20; ++i) {
            Bee* bee = SpawnBee(BeeType::Normal, {c.x, 3}, pet);
            Vec2 hop = bee->FirstTargetPosition();
            EXPECT_GE(hop.x - c.x, c.minDx) << c.x;
            EXPECT_LE(hop.x - c.x, c.maxDx) << c.x;
            EXPECT_LE(std::fabs(hop.y - 3), 1.0f);
            EXPECT_EQ(bee->OtherObject(), Vec3(hop.x, hop.y, 0));
        }
    }
}

TEST_F(BeeTest, PushDirectionFollowsTheSensorSide) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    // The prefab's sensors: left, right, above (sy >= 0), lower left, lower right (sy < 0).
    for (int i = 0; i < 60; ++i) {
        Bee* bee = SpawnBee(BeeType::Normal, {1, 3}, pet);
        Frames(1);  // Start picks the direction
        Vec2 sensor = bee->Sensor()->localPosition().xy();
        Vec2 d = bee->Direction();
        // Height is tested first: a sensor level with or above the pet's origin gives a vertical
        // push even when it sits off centre. Only the lower ones push sideways, away from their
        // own side.
        if (sensor.y >= 0 || sensor.x == 0)
            EXPECT_TRUE(d == Vec2::Up() || d == Vec2::Down());
        else if (sensor.x < 0)
            EXPECT_EQ(d, Vec2::Right());
        else
            EXPECT_EQ(d, Vec2::Left());
    }
}

TEST_F(BeeTest, SensorExactlyBelowThePetGivesUpOrDown) {
    // With x = 0 and y below zero the sensor is neither left nor right, which leaves the vertical
    // push as the only choice.
    FrogObjectManager* pet = LonePet({0, -3}, {0, -0.6f});
    int ups = 0, downs = 0;
    for (int i = 0; i < 40; ++i) {
        Bee* bee = SpawnBee(BeeType::Normal, {1, 3}, pet);
        Frames(1);
        Vec2 d = bee->Direction();
        ASSERT_TRUE(d == Vec2::Up() || d == Vec2::Down());
        (d == Vec2::Up() ? ups : downs)++;
    }
    // Both results have to turn up within the 40 bees, so a direction that was always the same
    // would fail here.
    EXPECT_GT(ups, 0);
    EXPECT_GT(downs, 0);
}

TEST_F(BeeTest, LookAtTurnsOneTenthOfTheErrorPerStep) {
    // The only sensor is straight above a bee that faces right: 90 degrees off.
    FrogObjectManager* pet = LonePet({0, 5}, {0, -2});
    // The sensor's world position is (0, 5 - 2) = (0, 3), straight up from this bee at the origin.
    Bee* bee = SpawnBee(BeeType::Normal, {0, 0}, pet);
    auto* body = bee->GetComponent<Rigidbody2D>();
    Frames(1);
    // One tenth of 90 degrees is 9. The remaining error is 81, so the next step adds 8.1 and the
    // body stands at 17.1; the turn slows down as it nears the target.
    EXPECT_NEAR(body->rotation(), 9.0f, 1e-3);
    Frames(1);
    EXPECT_NEAR(body->rotation(), 9.0f + 8.1f, 1e-2);
}

TEST_F(BeeTest, ReleasedBeeHopsThenChasesSensorThenThePetForGood) {
    FrogObjectManager* pet = SpawnPet({0, -1});
    // The last argument is the release wait of 0.1 s, which begins with BeeMoveForward, not with
    // the spawn.
    Bee* bee = SpawnBee(BeeType::Normal, {2, 2}, pet, 0.1f);
    auto* collider = bee->GetComponent<BoxCollider2D>();
    Frames(1);
    EXPECT_FALSE(collider->enabled());
    bee->BeeMoveForward();
    // Four frames are 0.08 s, still inside the wait. The two after them bring it to 0.12 s, when
    // the collider comes on and the hop begins.
    Frames(4);
    EXPECT_FALSE(collider->enabled());
    Frames(2);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Move);
    int frames = FramesUntil([&] { return bee->CurrentBeeAction() != BeeAction::Move; }, 200);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Chase);
    EXPECT_NEAR(bee->OtherObject().x, 0, 1e-4);
    EXPECT_EQ(bee->SecondTargetPosition(), bee->Sensor());
    // Keep the pet still and out of reach of contacts: disable its collider.
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    // The chase aims at the sensor first and switches to the pet's own transform once the bee is
    // within 0.6 units of that sensor.
    frames = FramesUntil([&] { return bee->SecondTargetPosition() == pet->transform(); }, 300);
    ASSERT_GT(frames, 0);
    EXPECT_LT(Vec2::Distance(bee->transform()->position().xy(), bee->Sensor()->position().xy()),
              0.6f);
    // Far from the sensor again, the target stays the pet.
    pet->transform()->SetPosition(Vec3(-2, -3, 0));
    // Moving the pet takes the sensor away as well, so a bee that compared distances again would
    // go back to it during these 30 frames.
    Frames(30);
    EXPECT_EQ(bee->SecondTargetPosition(), pet->transform());
}

TEST_F(BeeTest, BackupRetreatsTurnsIdleAndChasesAgainAfterHalfASecond) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    Bee* bee = SpawnBee(BeeType::Normal, {1, 2}, pet);
    Frames(1);
    bee->SetBeeAction(BeeAction::Backup);
    // One frame is enough to turn the retreat into Idle, but the bee keeps the velocity it was
    // given and drifts away while idle.
    Frames(1);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Idle);
    Vec2 v = bee->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.SqrMagnitude(), 0.5f);
    // The frame that turned the bee idle and these 24 make 25 x 0.02 = 0.5 s, with the bee still
    // waiting. The next frame passes the limit and starts the chase.
    Frames(24);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Idle);
    Frames(1);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Chase);
}

TEST_F(BeeTest, PetLeavingDuringTheReleaseWaitSendsTheBeeHomeWithItsColliderOff) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    FrogObjectManager* otherPet = SpawnPet({2, -3});
    Bee* bee = SpawnBee(BeeType::Normal, {1, 2}, pet, 0.5f);
    Bee* otherBee = SpawnBee(BeeType::Normal, {-1, 2}, otherPet, 0.1f);
    Frames(1);
    bee->BeeMoveForward();
    otherBee->BeeMoveForward();
    // After 0.1 s the first bee is still inside its 0.5 s wait, so the pet leaves before that bee
    // was ever released.
    Frames(5);
    pet->DeactivateFrogFromScene();
    // These checks run without a frame in between: the bee reacts inside the deactivation call
    // itself, and its target becomes its spawn point (1, 2).
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::BackToBeehive);
    EXPECT_FALSE(bee->IsBeeCanChaseAgain());
    EXPECT_EQ(bee->OtherObject(), Vec3(1, 2, 0));
    auto* sprite = bee->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    // Two seconds is far beyond the 0.5 s wait. If the pending release still ran to its end, it
    // would switch the collider on and replace the BackToBeehive action.
    Frames(100);
    EXPECT_FALSE(bee->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(sprite->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::BackToBeehive);
    // Another pet's departure does not concern the other bee.
    EXPECT_TRUE(otherBee->IsBeeCanChaseAgain());
    EXPECT_TRUE(otherBee->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(BeeTest, BeeSentHomeFliesBackAndStaysInBackupAfterAContact) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    Bee* bee = SpawnBee(BeeType::Normal, {1, 2}, pet);
    Frames(1);
    // The body is moved away from home first, so that there is a way back to measure; the
    // following frame lets the transform take over the new position.
    bee->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
    Frames(1);
    pet->DeactivateFrogFromScene();
    // 25 frames are 0.5 s, and at 0.85 units per second the bee covers 0.425 units.
    Frames(25);
    Vec2 p = bee->transform()->position().xy();
    EXPECT_NEAR(Vec2::Distance(p, {0, 0}), 0.85f * 0.5f, 0.05f);
    bee->SetBeeAction(BeeAction::Backup);
    // 0.8 s is longer than the half second after which a bee normally chases again. This one may
    // not chase any more, so it never leaves Backup.
    Frames(40);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Backup);
}

TEST_F(BeeTest, LineContactRaisesOneEventWithDirectionAndForceAndRetreats) {
    FrogObjectManager* pet = SpawnPet({0, -3.5f});
    // With the pet's collider off, the box is the only thing the bee can touch on its way down.
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    StaticBox("Line", {0, 0}, {4, 0.2f});
    Bee* bee = SpawnBee(BeeType::Normal, {0.2f, 1.5f}, pet);
    bee->SetForceSpeed(0.525f);
    Frames(1);
    std::vector<std::pair<Vec2, float>> events;
    Subscription s = Bee::OnBeeCollidedWithLineAddForce.Subscribe(
        [&](Vec2 d, float f) { events.emplace_back(d, f); });
    bee->SetBeeAction(BeeAction::Chase);
    // The bee was never released through BeeMoveForward, so its collider has to be switched on by
    // hand.
    bee->GetComponent<BoxCollider2D>()->SetEnabled(true);
    int frames = FramesUntil([&] { return !events.empty(); }, 200);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, bee->Direction());
    EXPECT_FLOAT_EQ(events[0].second, 0.525f);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Backup);
    // The retreat takes effect in the next frame, and the contact must not raise a second event by
    // then.
    Frames(1);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Idle);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BeeTest, FrogContactPushesAndStingsThePet) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    Bee* bee = SpawnBee(BeeType::Normal, {0.3f, 1.5f}, pet);
    Frames(1);
    std::vector<GameObject*> pushed;
    Subscription s = Bee::OnBeeCollidedWithFrogTryAddForce.Subscribe(
        [&](GameObject* o, Vec2, float) { pushed.push_back(o); });
    bee->SetBeeAction(BeeAction::Chase);
    bee->GetComponent<BoxCollider2D>()->SetEnabled(true);
    int frames = FramesUntil([&] { return !pushed.empty(); }, 200);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], pet->gameObject());
    // One sting takes 50 of the 100 health points, and the single push names the pet that was hit.
    EXPECT_EQ(pet->GetHealth(), 50);
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Backup);
}

TEST_F(BeeTest, ContactStayAddsUpAcrossContactsAndRetreatsPastHalfASecond) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    Bee* bee = SpawnBee(BeeType::Normal, {1, 2}, pet);
    Frames(1);
    // An empty collision is enough, since the stay handler is called directly. Each call adds one
    // step of 0.02 s.
    Collision2D touch;
    bee->SetBeeAction(BeeAction::Chase);
    for (int i = 0; i < 15; ++i) bee->OnCollisionStay2D(touch);  // 0.3 s
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Chase);
    // Free flight in between does not clear the time.
    Frames(10);
    // The action is set again because the free flight may have changed it, while the 0.3 s
    // gathered so far has to survive.
    bee->SetBeeAction(BeeAction::Chase);
    for (int i = 0; i < 9; ++i) bee->OnCollisionStay2D(touch);  // 0.48 s in all
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Chase);
    bee->OnCollisionStay2D(touch);  // just past 0.5 s
    EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Backup);
    // The retreat clears the sum, so the next contact starts from zero.
    EXPECT_FLOAT_EQ(bee->TimeStoodStill(), 0);
}

TEST_F(BeeTest, BeePressedAgainstAWallRetreatsAfterALittleMoreThanHalfASecond) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    Bee* bee = SpawnBee(BeeType::Normal, {0, 0}, pet);
    // The box covers the bee from the start, so contact begins as soon as the collider is on. Its
    // tag is not one the bee reacts to, which leaves the stay time as the only reason to retreat.
    StaticBox("Untagged", {0, 0}, {2, 2});
    Frames(1);
    bee->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // First step: the contact begins; then one stay per step until the time passes 0.5 s.
    int frames = FramesUntil([&] { return bee->CurrentBeeAction() == BeeAction::Backup; }, 100);
    // One step to begin the contact and 25 stays of 0.02 s give 26.
    EXPECT_EQ(frames, 26);
}

TEST_F(BeeTest, WaspTypeShootsItsAllowanceOnScheduleThenChases) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    // The gap between shots is random, hence three rounds.
    for (int round = 0; round < 3; ++round) {
        Bee* wasp = SpawnBee(BeeType::WASP, {1.5f, 3}, pet);
        wasp->SetMaxPoisonToShoot(2);
        Frames(1);
        double released = Time::time();
        wasp->BeeMoveForward();
        std::vector<double> shots;
        int lastShot = 0;
        // 400 frames are 8 s. Shots at 0.5 s and at most 2.75 s apart would put a third one no
        // later than 6 s, so exceeding the allowance of two would show.
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            if (i == 1) {
                EXPECT_EQ(wasp->CurrentBeeAction(), BeeAction::MoveSin);
            }
            // The counter is read once per frame, so a shot's time is known only to 0.02 s; the
            // 0.03 tolerances cover that.
            if (wasp->PoisonShot() != lastShot) {
                lastShot = wasp->PoisonShot();
                shots.push_back(Time::time() - released);
            }
        }
        ASSERT_EQ(shots.size(), 2u) << round;
        EXPECT_NEAR(shots[0], 0.5, 0.03);
        EXPECT_GE(shots[1] - shots[0], 1.75 - 0.03);
        EXPECT_LE(shots[1] - shots[0], 2.75 + 0.03);
        EXPECT_EQ(wasp->CurrentBeeAction(), BeeAction::Chase);
        // Each round starts with a single wasp.
        Destroy(wasp->gameObject());
    }
}

TEST_F(BeeTest, WaspTypeStartingLeftFliesRightAtTheWaveSpeed) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    Bee* wasp = SpawnBee(BeeType::WASP, {-3, 3}, pet);
    wasp->SetMaxPoisonToShoot(2);
    Frames(1);
    // The starting velocity is (-x, 0), so x = -3 gives 3 units per second to the right.
    EXPECT_EQ(wasp->Velocity(), Vec2(3, 0));
    wasp->BeeMoveForward();
    Frames(1);  // the release wait of 0 ends here
    float x0 = wasp->transform()->position().x;
    float y0 = wasp->transform()->position().y;
    Frames(1);
    float x1 = wasp->transform()->position().x;
    // Beyond the edge margin the velocity is (-x, 0) again at every step: 3 x 0.85 at first.
    EXPECT_NEAR((x1 - x0) / 0.02f, 2.55f, 0.01f);
    float y1 = wasp->transform()->position().y;
    // The height follows a sine of the clock with a peak speed of 0.85 x 1.5 = 1.275. At a clock
    // reading of 0.06 s that is 1.275 x sin(0.3), about 0.38 units per second.
    EXPECT_NEAR((y1 - y0) / 0.02f, 0.85f * 1.5f * std::sin(static_cast<float>(Time::time()) * 5),
                0.05f);
}

TEST_F(BeeTest, WaspShotIsAPoisonDropLaunchedFromTheBee) {
    FrogObjectManager* pet = SpawnPet({0, -3});
    pet->GetComponent<Collider2D>()->SetEnabled(false);
    Bee* wasp = SpawnBee(BeeType::WASP, {1.5f, 3}, pet);
    Frames(1);
    // Shooting directly skips the schedule, and the drop exists before any frame has run.
    wasp->Shoot();
    EXPECT_EQ(wasp->PoisonShot(), 1);
    EXPECT_EQ(CountObjectsNamed("Wasp Poison(Clone)"), 1);
    // With the pet's collider off the drop cannot end on the pet, yet it is gone within 1.2 s.
    Frames(60);
    EXPECT_EQ(CountObjectsNamed("Wasp Poison(Clone)"), 0);
}

}  // namespace
}  // namespace hl::test
