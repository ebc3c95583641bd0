// The pet: damage and its cooldown, the screen edge, lava, water bubbles, the Couple touch, pushes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

class FrogTest : public CreatureTestScene {
protected:
    // Reads an animator flag, which is how these tests see the reaction a pet chose.
    static bool Param(FrogObjectManager* pet, const char* name) {
        return pet->FrogAnimator()->GetBool(name);
    }
};

TEST_F(FrogTest, PrefabsOfEverySkinAreCompletePets) {
    // Ten skins in two genders need 20 prefab files, and a missing one fails with its address.
    for (const char* skin :
         {"doge", "panda", "frog", "bear", "zombie", "chick", "dog", "pig", "tiger", "cat"}) {
        for (const char* gender : {"male", "female"}) {
            std::string address = std::string("prefabs/pets/") + skin + "_" + gender + ".json";
            FrogObjectManager* pet = SpawnPet({0, 0}, address);
            ASSERT_NE(pet, nullptr) << address;
            EXPECT_TRUE(pet->gameObject()->CompareTag("Frog"));
            EXPECT_NE(pet->FrogAnimator(), nullptr) << address;
            EXPECT_GE(pet->ListOfBlueSensors().size(), 3u);
            ASSERT_NE(pet->FrogRigidbody(), nullptr);
            // A pet is kinematic until the round starts, so it does not fall while the player is
            // still drawing.
            EXPECT_TRUE(pet->FrogRigidbody()->isKinematic());
            // The material matters because the first push by a bee takes it away.
            EXPECT_TRUE(pet->FrogRigidbody()->sharedMaterial().has_value());
            EXPECT_NE(pet->BubbleUnderwaterEffect(), nullptr);
            EXPECT_EQ(pet->GetHealth(), 100);
            Destroy(pet->gameObject());
        }
    }
}

TEST_F(FrogTest, SecondStingWithinTheCooldownIsIgnored) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    EXPECT_TRUE(Param(pet, "IsFrogHurt"));
    // At 0.3 s the cooldown of 0.5 s still runs, so the second sting changes neither the health
    // nor the lost count.
    Frames(15);  // 0.3 s
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    EXPECT_EQ(pet->GetHealth(), 50);
    EXPECT_EQ(_lostCount, 0);
    // 15 + 11 = 26 frames, or 0.52 s since the first sting.
    Frames(11);  // past 0.5 s after the first sting
    EXPECT_TRUE(pet->CanDealDamage());
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    EXPECT_EQ(pet->GetHealth(), 0);
    EXPECT_EQ(_lostCount, 1);
    // The sting that brings the health to zero sets this flag, while the one survived earlier set
    // IsFrogHurt.
    EXPECT_TRUE(Param(pet, "IsFrogStung"));
}

TEST_F(FrogTest, HazardHitIsNeverBlockedAndKills) {
    FrogObjectManager* pet = SpawnPet({1, 2});
    std::vector<Vec2> effects;
    Subscription s = FrogObjectManager::OnHazardCollidedWithFrog.Subscribe([&](Vec2 p, int index) {
        EXPECT_EQ(index, 0);
        effects.push_back(p);
    });
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    // 0.2 s keeps the pet inside its cooldown, which would refuse another animal sting but lets
    // the hazard through.
    Frames(10);  // 0.2 s
    pet->DealDamage(100, DamageType::Hazard, HazardType::Blade);
    // Health is not clamped at zero: 100 - 50 - 100 = -50.
    EXPECT_EQ(pet->GetHealth(), -50);
    EXPECT_EQ(_lostCount, 1);
    EXPECT_TRUE(Param(pet, "IsFrogHurt"));
    ASSERT_EQ(effects.size(), 1u);
    // The effect is placed 0.25 units below the pet's position, so (1, 2) gives (1, 1.75).
    EXPECT_EQ(effects[0], Vec2(1, 1.75f));
}

TEST_F(FrogTest, BombSetsItsOwnParameterOnly) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    int effects = 0;
    Subscription s =
        FrogObjectManager::OnHazardCollidedWithFrog.Subscribe([&](Vec2, int) { effects++; });
    pet->DealDamage(100, DamageType::Hazard, HazardType::Bomb);
    EXPECT_TRUE(Param(pet, "IsBombExploded"));
    EXPECT_FALSE(Param(pet, "IsFrogHurt"));
    // Unlike the blade, a bomb asks for no hit effect from the pet; it only sets its own animator
    // flag and loses the round.
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(_lostCount, 1);
}

TEST_F(FrogTest, BombExplosionsReachEveryPetThroughTheConnectedEvent) {
    // Outlives the pets, which unsubscribe when the scene is cleared.
    static StaticEvent<int, DamageType, HazardType> bombExploded;
    // The seam has to be filled before the pets are spawned, because they subscribe through it
    // while being set up.
    GameSeams::subscribeBombExploded = [&](std::function<void(int, DamageType, HazardType)> cb) {
        return bombExploded.Subscribe(std::move(cb));
    };
    FrogObjectManager* near = SpawnPet({0, 0});
    FrogObjectManager* far = SpawnPet({2, 4});
    // One raise carries no target, so both pets lose all their health, however far apart they are.
    bombExploded.Raise(100, DamageType::Hazard, HazardType::Bomb);
    EXPECT_EQ(near->GetHealth(), 0);
    EXPECT_EQ(far->GetHealth(), 0);
    Destroy(far->gameObject());
    Frames(1);
    // Destroying one pet removes its listener and leaves the other's, so two become one.
    EXPECT_EQ(bombExploded.ListenerCount(), 1u);
}

TEST_F(FrogTest, HitWhileInactiveStartsNoCooldown) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    pet->DeactivateFrogFromScene();
    // Being inactive does not protect the pet: the sting still takes 50.
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    EXPECT_EQ(pet->GetHealth(), 50);
    // 1.2 s is more than twice the usual cooldown, yet damage is still not allowed again. The
    // second sting is therefore refused and the health stays at 50.
    Frames(60);
    EXPECT_FALSE(pet->CanDealDamage());
    pet->DealDamage(50, DamageType::Animal, HazardType::None);
    EXPECT_EQ(pet->GetHealth(), 50);
}

TEST_F(FrogTest, OutsideTheScreenOnlyMoreThanOneUnitPastAnEdge) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    Vec2 b = pet->ScreenBounds();
    // The bounds are half the visible area: 5.625 / 2 and 10 / 2.
    ASSERT_NEAR(b.x, 2.8125f, 1e-4);
    ASSERT_NEAR(b.y, 5.0f, 1e-4);
    struct Case {
        Vec2 position;
        bool isOutside;
    };
    // The margin of one unit is exclusive. On the right, 2.8125 + 1 = 3.8125 still counts as
    // inside and 3.8135 is outside.
    for (Case c :
         {Case{{b.x + 1, 0}, false}, Case{{b.x + 1.001f, 0}, true}, Case{{-b.x - 1, 0}, false},
          Case{{-b.x - 1.001f, 0}, true}, Case{{0, b.y + 1}, false}, Case{{0, b.y + 1.001f}, true},
          Case{{0, -b.y - 1.001f}, true}}) {
        pet->transform()->SetPosition(Vec3(c.position.x, c.position.y, 0));
        EXPECT_EQ(pet->IsFrogOutsideScreenBounds(), c.isOutside)
            << c.position.x << "," << c.position.y;
    }
    pet->transform()->SetPosition(Vec3(b.x + 1.001f, 0, 0));
    _lostCount = 0;
    // The check runs every frame and keeps reporting while the pet is out, so three frames give
    // three losses.
    Frames(3);
    EXPECT_EQ(_lostCount, 3);
}

TEST_F(FrogTest, LavaDeactivatesReportsAndAsksForTheEffect) {
    FrogObjectManager* pet = SpawnPet({0, 1});
    std::vector<GameObject*> deactivated;
    int effects = 0;
    Subscription a = FrogObjectManager::OnFrogDeactivated.Subscribe([&](GameObject* o) {
        EXPECT_TRUE(o->activeSelf());  // raised before the object goes
        deactivated.push_back(o);
    });
    Subscription b =
        FrogObjectManager::OnHazardCollidedWithFrog.Subscribe([&](Vec2, int) { effects++; });
    GameObject* lava = GameObject::Create("Lava");
    lava->SetTag("Lava");
    auto* box = lava->AddComponent<BoxCollider2D>();
    // The box is centred on the origin and reaches up to y = 0.5, below the pet's start at y = 1.
    // As a trigger it reports the pet without stopping it.
    box->SetSize({6, 1});
    box->SetIsTrigger(true);
    LineDrawer::OnDrawEndedStartRound.Raise();  // the pet falls
    // Waiting on the event instead of a fixed time keeps the test independent of how long the fall
    // takes.
    int frames = FramesUntil([&] { return !deactivated.empty(); }, 100);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(deactivated[0], pet->gameObject());
    EXPECT_FALSE(pet->gameObject()->activeSelf());
    // The effect and the loss are each reported once for the whole contact.
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(_lostCount, 1);
}

TEST_F(FrogTest, PetsTouchingFallInLoveOnlyInTheCoupleMode) {
    // Both passes share one game manager, so the check before the second round starts also shows
    // that the touch in Combo mode left the love flag unset.
    for (GameMode mode : {GameMode::Combo, GameMode::Couple}) {
        _gameManager->SetGameMode(mode);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vec3(0, -2, 0));
        // The top of the ground is at y = -2 + 0.5 = -1.5. The lower pet lands on it and the upper
        // one falls onto the lower.
        ground->AddComponent<BoxCollider2D>()->SetSize({6, 1});
        FrogObjectManager* lower = SpawnPet({0, -1}, "prefabs/pets/doge_male.json");
        FrogObjectManager* upper = SpawnPet({0.2f, 1}, "prefabs/pets/doge_female.json");
        EXPECT_FALSE(_gameManager->IsInLove());
        LineDrawer::OnDrawEndedStartRound.Raise();
        Frames(60);
        bool isCouple = mode == GameMode::Couple;
        EXPECT_EQ(_gameManager->IsInLove(), isCouple);
        EXPECT_EQ(Param(upper, "IsFrogInLove"), isCouple);
        EXPECT_EQ(Param(lower, "IsFrogInLove"), isCouple);
        Destroy(ground);
        Destroy(lower->gameObject());
        Destroy(upper->gameObject());
        // Lets the destroyed objects leave the scene before the next pass builds its own.
        Frames(1);
    }
}

TEST_F(FrogTest, FirstBeePushMakesThePetLightAndOnlyThatPetMoves) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    FrogObjectManager* other = SpawnPet({2, 0});
    LineDrawer::OnDrawEndedStartRound.Raise();
    auto* body = pet->FrogRigidbody();
    // Without gravity, a push is the only thing that can change the velocities compared below.
    body->SetGravityScale(0);
    other->FrogRigidbody()->SetGravityScale(0);
    Frames(1);
    // The event reaches both pets, and each compares the object with its own. Only the named one
    // loses its material and drops to a mass of 0.1.
    Bee::OnBeeCollidedWithFrogTryAddForce.Raise(pet->gameObject(), Vec2::Right(), 0.5f);
    EXPECT_FLOAT_EQ(body->mass(), 0.1f);
    EXPECT_FALSE(body->sharedMaterial().has_value());
    EXPECT_TRUE(other->FrogRigidbody()->sharedMaterial().has_value());
    Frames(1);
    // A force of 1 (not scaled by the strength) for one step on 0.1 kg: 0.2 units per second.
    EXPECT_NEAR(body->velocity().x, 1.0f / 0.1f * 0.02f, 1e-3);
    EXPECT_NEAR(other->FrogRigidbody()->velocity().x, 0, 1e-6);
}

TEST_F(FrogTest, WaterLevelBubblesFollowTheSurfaceAndDryLevelsSwitchThemOff) {
    GameObject* level = GameObject::Create("Level");
    GameObject* water = GameObject::Create("Water");
    water->SetTag("Water");
    water->transform()->SetParent(level->transform(), false);
    auto* area = water->AddComponent<BoxCollider2D>();
    area->SetSize({6, 2});
    area->SetIsTrigger(true);
    water->AddComponent<BuoyancyEffector2D>()->SetSurfaceLevel(1);  // world y = 1
    FrogObjectManager* pet = SpawnPet({0, 0});
    // The level type is set before the level is announced, and the pet already exists, so it can
    // find the water under the announced transform.
    _gameManager->SetLevelType(LevelType::WithWater);
    SpawnerManager::OnLevelSpawned.Raise(level->transform());
    ASSERT_EQ(pet->WaterArea(), water->GetComponent<BuoyancyEffector2D>());
    EXPECT_FALSE(pet->IsFrogHigherThanTheSurfaceLevel());
    Frames(1);
    ParticleSystem* bubbles = pet->BubbleUnderwaterEffect();
    EXPECT_TRUE(bubbles->isPlaying());
    // y = 2 is above the surface at y = 1, so the bubbles stop at the next frame.
    pet->transform()->SetPosition(Vec3(0, 2, 0));
    Frames(1);
    EXPECT_TRUE(pet->IsFrogHigherThanTheSurfaceLevel());
    EXPECT_FALSE(bubbles->isPlaying());

    _gameManager->SetLevelType(LevelType::WithoutWater);
    // The pet is back below the old surface, so only the dry level type can be what keeps the
    // bubbles off. Here the effect's object is deactivated too, not just stopped.
    pet->transform()->SetPosition(Vec3(0, 0, 0));
    Frames(2);
    EXPECT_FALSE(bubbles->gameObject()->activeSelf());
    EXPECT_FALSE(bubbles->isPlaying());
}

TEST_F(FrogTest, SensorsAreTheTaggedDirectChildrenAndPicksComeFromThem) {
    FrogObjectManager* pet = SpawnPet({0, 0});
    const auto& sensors = pet->ListOfBlueSensors();
    // Picks are random, so one draw would prove little; each is compared by identity with the
    // list.
    for (int i = 0; i < 30; ++i) {
        Transform* s = pet->PickARandomBlueSensor();
        EXPECT_TRUE(std::any_of(sensors.begin(), sensors.end(),
                                [&](const Ref<Transform>& r) { return r.Get() == s; }));
    }
    for (const Ref<Transform>& s : sensors) EXPECT_TRUE(s->gameObject()->CompareTag("Blue Sensor"));
}

}  // namespace
}  // namespace hl::test
