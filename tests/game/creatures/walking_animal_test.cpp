// The crocodile and the beetle, built from their prefabs under a grid scaled like the game
// scene's (1/2.4), on real ground: what their contacts with a pet do (with and without the pet's
// damage cooldown, before and after the round start), the beetle's push on the line and its toss,
// the walk in world units, arrival and the crocodile's feet test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/BeetleManager.h"
#include "game/creatures/CrocodileManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/drawing/LineModifier.h"
#include "game/ui/SoundManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Walks crocodiles and beetles over a flat ground box and checks their contacts, pushes, speed and
// facing. SetUp builds the scaled grid, the ground and the sound manager; SpawnAnimal puts a
// creature and its destination under that grid, and StartRound raises the event that lets it move.
// The usual order is spawn, a few frames to settle, StartRound, then frames until the effect
// shows. Two parameterised fixtures repeat the pet contact and the beetle's toss over tables of
// cases.
constexpr float kGridScale = 1.0f / 2.4f;
constexpr float kGroundTop = -2.0f;  // world units
// This height and the two below place each body's centre so that it starts about level with the
// ground: the pet at -1.45, the crocodile at -1.62, the beetle at -1.66.
constexpr float kPetY = kGroundTop + 0.55f;
constexpr float kCrocodileY = kGroundTop + 0.38f;
constexpr float kBeetleY = kGroundTop + 0.34f;

enum class Creature { Crocodile, Beetle };

class WalkingAnimalTest : public CreatureTestScene {
protected:
    void SetUp() override {
        // The base scene must exist first, since the objects below are created in it.
        CreatureTestScene::SetUp();
        _grid = GameObject::Create("Grid")->transform();
        _grid->SetLocalScale(Vec3(kGridScale, kGridScale, 1));
        GameObject* ground = GameObject::Create("Ground");
        ground->SetTag("Obstacle");
        ground->SetLayer(9);
        // The box is 1 high, so its centre sits half a unit below the top: -2.5 + 0.5 = -2.
        ground->transform()->SetPosition(Vec3(0, kGroundTop - 0.5f, 0));
        ground->AddComponent<BoxCollider2D>()->SetSize(Vec2(40, 1));
        _ground = ground;
        // The game's own sound manager and effect list.
        Instantiate(Prefab("scenes/boot_round.json"));
    }

    // Gives the address of the clip now set on the effect source, or an empty string if the
    // manager, source or clip is absent, so "no sound yet" can be compared like any other result.
    // It does not tell whether the clip is still playing.
    static std::string LastEffect() {
        SoundManager* sound = SoundManager::Instance();
        AudioSource* source = sound ? sound->SfxAudioSource() : nullptr;
        return source && source->clip() ? source->clip()->address() : "";
    }

    // An animal at a world position walking to a world point, placed in the level as a level does.
    GameObject* SpawnAnimal(Creature creature, Vec2 at, Vec2 to) {
        GameObject* destination = GameObject::Create("Destination Point");
        destination->transform()->SetParent(_grid);
        // The world position is set after parenting, so the grid's scale cannot shift the point;
        // the animal below is placed in the same order.
        destination->transform()->SetPosition(Vec3(to.x, to.y, 0));
        const char* prefab = creature == Creature::Crocodile ? "prefabs/crocodile.json" : "prefabs/beetle.json";
        GameObject* animal = Instantiate(Prefab(prefab), _grid, false);
        animal->transform()->SetPosition(Vec3(at.x, at.y, 0));
        // The two managers are fetched by their own types, and both get the destination before the
        // first frame runs.
        if (creature == Creature::Crocodile)
            animal->GetComponent<CrocodileManager>()->SetDestinationPoint(destination->transform());
        else
            animal->GetComponent<BeetleManager>()->SetDestinationPoint(destination->transform());
        return animal;
    }

    static void StartRound() { LineDrawer::OnDrawEndedStartRound.Raise(); }

    Transform* _grid = nullptr;
    GameObject* _ground = nullptr;
};

// The front of the animal at x = -2 walking right: the pet a hair ahead of its head or detector.
float PetXInFront(Creature creature) {
    // The last 0.03 is a gap, so the contact comes from walking and not from an overlap at spawn.
    // It gives x = -0.31 for the crocodile and -0.80 for the beetle, and holds only for an animal
    // that starts at x = -2 and walks right.
    return creature == Creature::Crocodile ? -2 + 1.16f + 0.5f + 0.03f : -2 + 0.67f + 0.5f + 0.03f;
}

// One row of the contact table: the setup flags first, then the expected results. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct ContactCase {
    const char* name;
    Creature creature;
    bool roundStarted;
    bool petInCooldown;  // stung (50) at the round start, so the contact falls in its cooldown
    int health;
    // Kept apart from health because a pet can be taken out of the scene with health left.
    bool petInScene;
    int losses;
};

class AnimalContactTest : public WalkingAnimalTest,
                          public ::testing::WithParamInterface<ContactCase> {};

TEST_P(AnimalContactTest, ContactWithThePet) {
    const ContactCase& c = GetParam();
    float y = c.creature == Creature::Crocodile ? kCrocodileY : kBeetleY;
    GameObject* animal = SpawnAnimal(c.creature, {-2, y}, {3, y});
    FrogObjectManager* pet = SpawnPet({PetXInFront(c.creature), kPetY});
    // Lets the bodies come to rest before the start, and in the "before the round" cases begins
    // the time in which nothing may happen.
    Frames(2);
    if (c.roundStarted) StartRound();
    // Dealt right before the contact: it takes the pet from 100 to 50 and starts the cooldown that
    // must swallow the animal's own damage.
    if (c.petInCooldown) pet->DealDamage(50, DamageType::Animal, HazardType::None);
    Frames(20);  // 0.4 s: the contact and the bite or hit, all within the cooldown
    EXPECT_EQ(pet->GetHealth(), c.health);
    EXPECT_EQ(pet->gameObject()->activeSelf(), c.petInScene);
    // Clamped to 0 or 1, so a case states whether the round was lost and not how often the loss
    // was reported.
    EXPECT_EQ(_lostCount > 0 ? 1 : 0, c.losses);
    if (c.creature == Creature::Beetle) {
        auto* beetle = animal->GetComponent<BeetleManager>();
        // The beetle passes the pet's remaining health to its animator on the hit. Without a hit
        // the parameter keeps its 100, whatever happens to the pet.
        EXPECT_EQ(beetle->AnimalAnimator()->GetInteger("FrogHealth"),
                  c.roundStarted ? std::max(c.health, 0) : 100);
        EXPECT_EQ(beetle->CanMove(), false) << "stops for good at a pet, and never walked before the start";
        EXPECT_EQ(LastEffect(), c.roundStarted ? "audio/beetle_lift.wav" : "");
    } else {
        auto* crocodile = animal->GetComponent<CrocodileManager>();
        // The bite pose is set by the contact, even when the cooldown blocks the damage.
        EXPECT_EQ(crocodile->AnimalAnimator()->GetBool("IsCollidedWithFrog"), c.roundStarted);
        EXPECT_EQ(LastEffect(), c.roundStarted ? "audio/crocodile_snap.wav" : "");
    }
}

// The two cooldown rows show the difference between the animals. Both pets keep 50 health, but the
// crocodile removes its pet from the scene, which loses the round, while the beetle leaves its pet
// in play and the round goes on.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimalContactTest,
    ::testing::Values(
        ContactCase{"CrocodileEatsAFullHealthPet", Creature::Crocodile, true, false, 0, false, 1},
        ContactCase{"CrocodileEatsAPetInCooldownAndTheRoundIsLost", Creature::Crocodile, true, true,
                    50, false, 1},
        ContactCase{"CrocodileIgnoresThePetBeforeTheRoundStarts", Creature::Crocodile, false, false,
                    100, true, 0},
        ContactCase{"BeetleKillsAFullHealthPet", Creature::Beetle, true, false, 0, true, 1},
        ContactCase{"BeetleHitsAPetInCooldownInVain", Creature::Beetle, true, true, 50, true, 0},
        ContactCase{"BeetleIgnoresThePetBeforeTheRoundStarts", Creature::Beetle, false, false, 100,
                    true, 0}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// Removal from the scene is a loss of its own: no damage is dealt, health stays at 100, and the
// loss is still reported once.
TEST_F(WalkingAnimalTest, PetTakenOutOfPlayLosesTheRoundWhateverTookIt) {
    FrogObjectManager* pet = SpawnPet({0, kPetY});
    pet->DeactivateFrogFromScene();
    EXPECT_EQ(_lostCount, 1);
    EXPECT_EQ(pet->GetHealth(), 100);
}

// The sign is multiplied into the measured velocity, so a single comparison serves both headings.
struct TossCase {
    float startX;
    float toX;
    float expectedSign;
};

class BeetleTossTest : public WalkingAnimalTest, public ::testing::WithParamInterface<TossCase> {};

TEST_P(BeetleTossTest, TossesThePetTheWayItWalks) {
    const TossCase& c = GetParam();
    GameObject* animal = SpawnAnimal(Creature::Beetle, {c.startX, kBeetleY}, {c.toX, kBeetleY});
    // Mirrors the contact distance to the side the beetle walks to: from -2 the pet stands at
    // -0.80, from 2 it stands at 0.80.
    float front = c.startX + (c.toX > c.startX ? 1 : -1) * (0.67f + 0.5f + 0.03f);
    FrogObjectManager* pet = SpawnPet({front, kPetY});
    Frames(2);
    StartRound();
    pet->DealDamage(50, DamageType::Animal, HazardType::None);  // survive the hit, to watch the toss
    Vec2 before;
    // The parameter leaves 100 in the frame of the hit, as the pet is already down to 50. Stopping
    // there reads the toss before friction and gravity can change it.
    int frames = FramesUntil([&] { return animal->GetComponent<BeetleManager>()->AnimalAnimator()
                                              ->GetInteger("FrogHealth") != 100; }, 40);
    ASSERT_GT(frames, 0) << "the beetle never hit the pet";
    (void)before;
    float vx = pet->FrogRigidbody()->velocity().x;
    // For the beetle walking left both factors are negative, so a proper toss gives a positive
    // product there too.
    EXPECT_GT(vx * c.expectedSign, 0.05f) << "velocity " << vx;
}

INSTANTIATE_TEST_SUITE_P(Headings, BeetleTossTest,
                         ::testing::Values(TossCase{-2, 3, 1}, TossCase{2, -3, -1}),
                         [](const ::testing::TestParamInfo<TossCase>& info) {
                             // Names must differ within the suite; a second row with the same sign
                             // would clash.
                             return std::string(info.param.expectedSign > 0 ? "WalkingRight" : "WalkingLeft");
                         });

TEST_F(WalkingAnimalTest, BeetleLiftsTheLineAndWalksOn) {
    GameObject* animal = SpawnAnimal(Creature::Beetle, {-2, kBeetleY}, {3, kBeetleY});
    auto* beetle = animal->GetComponent<BeetleManager>();
    // A short upright post of line in the beetle's way.
    GameObject* lineObject = Instantiate(Prefab("prefabs/line.json"));
    auto* line = lineObject->GetComponent<LineModifier>();
    // Steps of 0.1 from -1.85 up to about -0.85 make a post of eleven points, starting 0.15 above
    // the ground at the height of the beetle's body.
    for (float y = kGroundTop + 0.15f; y <= kGroundTop + 1.2f; y += 0.1f) line->AddPoint({-1.0f, y});
    Frames(2);
    StartRound();
    line->UsePhysics(true);
    // Weightless, so that the small shove (0.2 on a line of mass 4) shows as a speed.
    line->Rigidbody()->SetGravityScale(0);
    // CanMove is false before the round as well, so this wait means contact with the line only
    // because StartRound has already run.
    int lifted = FramesUntil([&] { return !beetle->CanMove(); }, 100);
    ASSERT_GT(lifted, 0) << "the beetle never met the line";
    // While it lifts, the beetle's body is static, so the line cannot push it back.
    EXPECT_EQ(beetle->AnimalRigidbody()->bodyType(), RigidbodyType2D::Static);
    // 9 frames are 0.18 s and the 2 after the reading make 0.22 s, so the shove falls between the
    // two velocity readings.
    Frames(9);  // just before the 0.2 s follow-up
    float vyBefore = line->Rigidbody()->velocity().y;
    Frames(2);
    // An impulse of 0.2 on a mass of 4 adds 0.05 units a second; 0.03 leaves room for contact
    // losses.
    EXPECT_GT(line->Rigidbody()->velocity().y, vyBefore + 0.03f) << "shoved up";
    EXPECT_TRUE(beetle->CanMove()) << "walks on after the shove";
    EXPECT_EQ(beetle->AnimalRigidbody()->bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(WalkingAnimalTest, WalksInWorldUnitsUnderTheGridAndStopsForGoodOnArrival) {
    for (Creature creature : {Creature::Crocodile, Creature::Beetle}) {
        SCOPED_TRACE(creature == Creature::Crocodile ? "crocodile" : "beetle");
        float y = creature == Creature::Crocodile ? kCrocodileY : kBeetleY;
        float speed = creature == Creature::Crocodile ? CrocodileManager::_constSpeed
                                                      : BeetleManager::_constSpeed;
        // The destination is two seconds of walking away, so the halfway point and the arrival can
        // be checked at known times for either speed.
        GameObject* animal = SpawnAnimal(creature, {-3, y}, {-3 + speed * 2, y});
        Frames(2);
        EXPECT_NEAR(animal->transform()->position().x, -3, 1e-3) << "waits for the round";
        StartRound();
        Frames(50);  // 1 s
        EXPECT_NEAR(animal->transform()->position().x, -3 + speed, 0.03f);
        // Together with the first second this makes 2.2 s, a little more than the walk needs.
        Frames(60);
        Rigidbody2D* body = animal->GetComponent<Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
        float arrivedAt = animal->transform()->position().x;
        EXPECT_NEAR(arrivedAt, -3 + speed * 2, 0.11f);
        Frames(50);
        // Exact equality is right here, because a static body is not moved by gravity or contacts.
        EXPECT_EQ(animal->transform()->position().x, arrivedAt);
        EXPECT_FALSE(animal->GetComponent<Animator>()->GetBool("IsWalking"));
        // The first animal must be gone before the second turn of the loop, whose StartRound would
        // otherwise reach it too; the extra frame completes the removal.
        Destroy(animal);
        Frames(1);
    }
}

TEST_F(WalkingAnimalTest, CrocodileShowsTheWalkOnlyWithGroundUnderItsFeet) {
    GameObject* animal = SpawnAnimal(Creature::Crocodile, {-2, kCrocodileY}, {3, kCrocodileY});
    auto* crocodile = animal->GetComponent<CrocodileManager>();
    Frames(2);
    // The feet test takes its size and reach from the scaled body, so values near zero would mean
    // it had not been set up in world units.
    EXPECT_GT(crocodile->BoxCastSize().x, 0.1f) << "a world-sized test box";
    EXPECT_GT(crocodile->BoxCastDistance(), 0.05f);
    EXPECT_TRUE(crocodile->IsFrogGrounded());
    StartRound();
    Frames(5);
    EXPECT_TRUE(crocodile->AnimalAnimator()->GetBool("IsWalking"));
    // The ground goes away: the crocodile keeps walking but shows the idle look.
    _ground->SetActive(false);
    // Measured after the ground is switched off, so the distance below is covered without any
    // ground.
    float x = animal->transform()->position().x;
    Frames(5);
    EXPECT_FALSE(crocodile->AnimalAnimator()->GetBool("IsWalking"));
    // Only x is compared, since the crocodile also falls; losing the ground changes the animation,
    // not the walk.
    EXPECT_GT(animal->transform()->position().x, x + 0.03f);
}

TEST_F(WalkingAnimalTest, AnimalsWithoutADestinationStandStill) {
    for (const char* prefab : {"prefabs/crocodile.json", "prefabs/beetle.json"}) {
        GameObject* animal = Instantiate(Prefab(prefab), _grid, false);
        // The crocodile's height serves both prefabs; the beetle starts 0.04 higher than usual and
        // may drop, which the check on x ignores.
        animal->transform()->SetPosition(Vec3(-1, kCrocodileY, 0));
        Frames(1);
        StartRound();
        Frames(10);
        EXPECT_NEAR(animal->transform()->position().x, -1, 1e-3) << prefab;
        Destroy(animal);
        Frames(1);
    }
}

TEST_F(WalkingAnimalTest, RightHalfAnimalsFaceLeftUpright) {
    for (Creature creature : {Creature::Crocodile, Creature::Beetle}) {
        GameObject* animal = SpawnAnimal(creature, {2, kCrocodileY}, {-3, kCrocodileY});
        Frames(1);
        // 180 and -180 degrees are the same half turn, so the sign is dropped.
        EXPECT_NEAR(std::abs(animal->transform()->rotation()), 180, 1e-3);
        // The half turn points the animal left but also puts it upside down; flipping the sprite
        // on y sets it upright again.
        EXPECT_TRUE(animal->GetComponent<SpriteRenderer>()->flipY());
        Destroy(animal);
        Frames(1);
    }
}

}  // namespace
}  // namespace hl::test
