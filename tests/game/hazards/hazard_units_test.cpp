// Hazard units: what a touch does to the pet for every kind, blades, release at the round start.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/hazards/BladeChild.h"
#include "game/hazards/LaserChild.h"
#include "game/hazards/SpikeBallChild.h"
#include "game/hazards/SpikeChild.h"
#include "tests/game/hazards/HazardTestScene.h"

namespace hl::test {
namespace {

// Drops pets onto hazards and checks the damage, then checks how blades, bombs, spike balls and
// lasers act on their own. The touch test walks a table: each row builds a fresh scene, lets one
// pet fall on one hazard and compares health and presence afterwards. The remaining tests spawn
// the hazards from their prefabs and advance time by frames. What a hazard does at its start needs
// a frame to run first, so the order of spawning, releasing and running frames matters.
class HazardUnitTest : public HazardTestScene {};

// One row of the touch table. Health is the value after the touch and may be negative: a pet
// starts at 100, a sting takes 50 and a hazard hit takes 100, so a stung pet ends at 100 - 50 -
// 100 = -50.
struct TouchCase {
    HazardType kind;
    bool isTrigger;
    bool isInCooldown;  // a bee stung the pet 0.1 s before the touch
    int health;
    bool isStillInScene;
};

// A kind without its own case, None included, gets a BombChild, so a new kind needs a case here or
// its rows would test a bomb.
HazardUnit* AddUnit(GameObject* o, HazardType kind) {
    switch (kind) {
        case HazardType::Blade: return o->AddComponent<BladeChild>();
        case HazardType::Laser: return o->AddComponent<LaserChild>();
        case HazardType::SpikeBall: return o->AddComponent<SpikeBallChild>();
        case HazardType::Spike: return o->AddComponent<SpikeChild>();
        default: return o->AddComponent<BombChild>();
    }
}

// The kind's number is the index into the array, so the strings must keep the order of HazardType
// and a new kind needs its name added.
const char* Name(HazardType kind) {
    static const char* names[] = {"None", "Blade", "Laser", "SpikeBall", "Spike", "Bomb"};
    return names[static_cast<int>(kind)];
}

// The bomb rows show the double hit: 100 - 100 - 100 = -100, or -150 after a sting. They also
// expect the pet to stay in the scene when the bomb is a trigger, unlike the other kinds.
TEST_F(HazardUnitTest, TouchingEveryKindOfHazard) {
    // Hazard hits ignore the sting cooldown; a trigger also takes the pet out of the scene; a
    // bomb hits the pet that set it off, then the explosion hits every pet once more.
    const TouchCase cases[] = {
        {HazardType::Blade, false, false, 0, true},      {HazardType::Blade, false, true, -50, true},
        {HazardType::Blade, true, false, 0, false},      {HazardType::Laser, true, false, 0, false},
        {HazardType::Laser, true, true, -50, false},     {HazardType::Laser, false, false, 0, true},
        {HazardType::SpikeBall, false, false, 0, true},  {HazardType::SpikeBall, true, true, -50, false},
        {HazardType::Spike, true, false, 0, false},      {HazardType::Spike, false, false, 0, true},
        {HazardType::Spike, false, true, -50, true},     {HazardType::Bomb, false, false, -100, true},
        {HazardType::Bomb, true, false, -100, true},     {HazardType::Bomb, false, true, -150, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.isTrigger ? " trigger" : " solid") +
                     (c.isInCooldown ? " in cooldown" : ""));
        // The whole table runs inside one test, so the scene is rebuilt by hand for each row. The
        // fixture object itself stays the same, which is why the count of lost pets is set back to
        // zero as well.
        TearDown();
        SetUp();
        _lostCount = 0;
        Ground(-3);
        GameObject* hazard = GameObject::Create("Hazard");
        hazard->SetTag("Hazard");
        auto* circle = hazard->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.4f);
        circle->SetIsTrigger(c.isTrigger);
        HazardUnit* unit = AddUnit(hazard, c.kind);
        EXPECT_EQ(unit->UnitHazardType(), c.kind);
        EXPECT_EQ(unit->GetDamage(), 100);
        EXPECT_EQ(unit->GetDamageType(), DamageType::Hazard);

        FrogObjectManager* pet = SpawnPet({0, 1.2f});
        Release(pet);
        // This pet is never released and touches nothing, so its health changes only through the
        // explosion that reaches every pet: 0 for a bomb row, 100 for the others.
        FrogObjectManager* other = SpawnPet({-2.2f, -2.4f});  // far off, for the bomb's reach
        if (c.isInCooldown) {
            Frames(1);
            pet->DealDamage(50, DamageType::Animal, HazardType::None);
        }
        // The loss of a pet marks the moment of the touch. The health is read after it, because a
        // bomb's second hit comes some frames later.
        int frames = FramesUntil([&] { return _lostCount > 0; }, 60);
        ASSERT_GT(frames, 0) << "the pet never touched the hazard";
        Frames(3);  // the bomb's damage routine: 0.01 s, the touched pet, one frame, every pet
        EXPECT_EQ(pet->GetHealth(), c.health);
        EXPECT_EQ(pet->gameObject()->activeSelf(), c.isStillInScene);
        EXPECT_EQ(other->GetHealth(), c.kind == HazardType::Bomb ? 0 : 100);
        EXPECT_GE(_lostCount, 1);
    }
}

TEST_F(HazardUnitTest, BladesSpinByTheirSideAndPushPerPhysicsStep) {
    struct Case {
        Vec2 position;
        float spin;  // degrees per second
    };
    // The side is the sign of x, and x = 0 counts with the right side, so the middle case guards
    // that boundary.
    for (Case c : {Case{{-2, 1}, -250}, Case{{0, 0}, 250}, Case{{3, -1}, 250}}) {
        GameObject* o = SpawnHazard("blade", c.position);
        auto* blade = o->GetComponent<BladeChild>();
        float before = o->transform()->localRotation();
        Frames(10);
        // Ten frames make 0.2 s, so a blade at x = -2 must have turned by -250 * 0.2 = -50
        // degrees.
        EXPECT_NEAR(o->transform()->localRotation() - before, c.spin * 0.2f, 0.01f) << c.position.x;
        // The push does not depend on the frame time.
        RunEngineFrame(0.1);
        // The impulse is the position times -10 times the 0.02 s step, so it points back to the
        // origin: (-2, 1) gives (0.4, -0.2). Scaled by the 0.1 s frame that just ran, it would be
        // (2, -1).
        Vec2 push = blade->PushImpulse();
        EXPECT_NEAR(push.x, c.position.x * -10 * 0.02f, 1e-5);
        EXPECT_NEAR(push.y, c.position.y * -10 * 0.02f, 1e-5);
        Destroy(o);
    }
}

TEST_F(HazardUnitTest, OnlyBombsAndSpikeBallsAreReleasedAtTheRoundStart) {
    struct Case {
        const char* prefab;
        bool isReleased;
    };
    for (Case c : {Case{"bomb", true}, Case{"spike_ball", true}, Case{"blade", false},
                   Case{"laser", false}, Case{"spikes", false}}) {
        GameObject* o = SpawnHazard(c.prefab, {0, 2});
        EXPECT_EQ(GameSeams::isHazardReleasedAtStart(o), c.isReleased) << c.prefab;
        if (!c.isReleased) {
            Destroy(o);
            continue;
        }
        Frames(20);
        EXPECT_FLOAT_EQ(o->transform()->position().y, 2) << c.prefab << " hangs still";
        Release(o);
        Frames(20);
        EXPECT_LT(o->transform()->position().y, 1.5f) << c.prefab << " falls";
        Destroy(o);
    }
    // An object that is no hazard and a null pointer must both be answered with false.
    EXPECT_FALSE(GameSeams::isHazardReleasedAtStart(Ground()));
    EXPECT_FALSE(GameSeams::isHazardReleasedAtStart(nullptr));
}

TEST_F(HazardUnitTest, LaserAsksForItsBeamWhenItStarts) {
    // The handler writes into this list by reference, so the list is declared before the
    // subscription and outlives it.
    std::vector<std::pair<Vec2, float>> requests;
    Subscription s = LaserChild::OnParticleEffectNeededOnLaser.Subscribe(
        [&](Vec2 p, float rotation, int index) {
            EXPECT_EQ(index, 0);
            requests.push_back({p, rotation});
        });
    GameObject* laser = SpawnHazard("laser", {-2, 1});
    // The rotation is set after spawning but before the first frame. Finding 30 in the request
    // proves that the laser reads it when it starts and not when it is created.
    laser->transform()->SetRotation(30);
    EXPECT_TRUE(requests.empty());
    Frames(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, Vec2(-2, 1));
    EXPECT_FLOAT_EQ(requests[0].second, 30);
}

}  // namespace
}  // namespace hl::test
