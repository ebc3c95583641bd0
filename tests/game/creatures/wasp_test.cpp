// The stand-alone wasp: its pet, the wave and the turn at the screen edges, the shots, the line
// contact and the world-sized poison drop of a wasp placed under the scaled level grid.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/Wasp.h"
#include "game/creatures/WaspPoison.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Flies a wasp through its states and checks target, wave, shots and line contact. PlaceWasp puts
// the prefab under a shared scaled grid; LevelSpawned then makes it pick a pet, and RoundStarts
// sets it flying and shooting, so a test raises them in that order. Moving and shooting are
// observed over frames, while a single shot, a contact or a push direction is asked for by calling
// the wasp directly. Drops finds the live poison drops through the world's component list.
class WaspTest : public CreatureTestScene {
protected:
    // A wasp from the prefab, placed like a level places it: under a node scaled 1/2.4.
    Wasp* PlaceWasp(Vec2 world) {
        // Created on first use and then shared, so several wasps in one test hang under the same
        // scaled node.
        if (!_grid) {
            _grid = GameObject::Create("Grid");
            _grid->transform()->SetLocalScale(Vec3(1 / 2.4f, 1 / 2.4f, 1));
        }
        GameObject* w = Instantiate(Prefab("prefabs/wasp.json"), _grid->transform(), false);
        w->transform()->SetPosition(Vec3(world.x, world.y, 0));
        return w->GetComponent<Wasp>();
    }
    static void LevelSpawned() { SpawnerManager::OnLevelSpawned.Raise(nullptr); }
    static void RoundStarts() { LineDrawer::OnDrawEndedStartRound.Raise(); }
    static std::vector<WaspPoison*> Drops() {
        std::vector<WaspPoison*> drops;
        for (Component* c : World::Get().components())
            if (auto* p = dynamic_cast<WaspPoison*>(c); p && !p->IsDestroyed()) drops.push_back(p);
        return drops;
    }
    static SpriteRenderer* Look(Wasp* wasp) {
        return wasp->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    }
    GameObject* _grid = nullptr;
};

TEST_F(WaspTest, TargetIsTheNearestPetOnceTheLevelIsPopulatedThenItFacesIt) {
    Wasp* wasp = PlaceWasp({1.5f, 2});
    Frames(1);  // Start runs before any pet exists
    EXPECT_EQ(wasp->Target(), nullptr);
    SpawnPet({-2, -3});
    // From (1.5, 2) this pet is about 5.0 away and the other about 6.1, so the choice does not
    // depend on spawn order alone being right for both wasps below.
    FrogObjectManager* near = SpawnPet({2, -3});
    LevelSpawned();
    ASSERT_EQ(wasp->Target(), near->transform());
    // The chosen pet is to the right, so the sprite is mirrored and tilted by -15 degrees; a pet
    // to the left gives the opposite pair.
    EXPECT_TRUE(Look(wasp)->flipX());
    EXPECT_NEAR(wasp->transform()->rotation(), -15, 1e-3);

    Wasp* left = PlaceWasp({-1.5f, 2});
    // Raised a second time for the new wasp, which picks the pet at (-2, -3) without a frame
    // having run.
    LevelSpawned();
    EXPECT_FALSE(Look(left)->flipX());
    EXPECT_NEAR(left->transform()->rotation(), 15, 1e-3);
}

TEST_F(WaspTest, WaspWithoutAPetFliesAndShootsWithoutFailing) {
    Wasp* wasp = PlaceWasp({1, 2});
    LevelSpawned();
    RoundStarts();
    // 8 s go past the latest possible start of the chase, 6.5 s after the round starts, so each
    // state is entered without a target.
    Frames(400);
    EXPECT_EQ(wasp->Target(), nullptr);
    EXPECT_GT(wasp->ShotsFired(), 0);
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Chase);
}

TEST_F(WaspTest, WaveCrossesTheScreenAndEachEdgeTurnsItBackWithANewWave) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    Wasp* wasp = PlaceWasp({1.5f, 2});
    Frames(1);
    wasp->SetTarget(pet->transform());
    // The first velocity is the start position's x with its sign turned, aimed at the centre line.
    EXPECT_EQ(wasp->Velocity(), Vec2(-1.5f, 0));
    // Half the view's width, 5 * 540 / 960 = 2.81, less a margin of 1, gives 1.81.
    EXPECT_NEAR(wasp->ScreenBounds().x, 5.0f * 540 / 960 - 1, 1e-3);
    RoundStarts();
    EXPECT_FALSE(wasp->GetComponent<Rigidbody2D>()->isKinematic());
    float edge = wasp->ScreenBounds().x;
    float minY = 100, maxY = -100;
    // The turn shows as a change of sign. The way of 3.31 units at 1.275 a second takes about 2.6
    // s, before the earliest chase at 3.5 s can interfere.
    int frames = FramesUntil([&] { return wasp->Velocity().x > 0; }, 300);
    ASSERT_GT(frames, 0);
    // 3.3 units at 1.5 * 0.85 units per second, turned at the left edge.
    EXPECT_NEAR(frames * kStep, (1.5f + edge) / (1.5f * 0.85f), 0.1);
    float x = wasp->transform()->position().x;
    EXPECT_LT(x, -edge);
    // The new wave follows the same rule as the first: turned near x = -1.8, the wasp heads right
    // at about 1.8.
    EXPECT_NEAR(wasp->Velocity().x, -x, 0.05f);
    EXPECT_GE(wasp->Frequency(), 5);
    EXPECT_LE(wasp->Frequency(), 7);
    EXPECT_GE(wasp->Magnitude(), 1.5f);
    EXPECT_LE(wasp->Magnitude(), 2.25f);
    EXPECT_TRUE(Look(wasp)->flipX()) << "the pet is now to its right";
    // While still in the wave, the height follows magnitude * sin(time * frequency).
    for (int i = 0; i < 50; ++i) {
        // Set again before each frame, because the attack routine may switch to the chase during
        // this second and end the wave.
        wasp->SetBeeAction(BeeAction::Move);
        Frames(1);
        float y = wasp->transform()->position().y;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // At the lowest frequency of 5, one second covers 5 radians, enough of the sine for the height
    // to swing clearly.
    EXPECT_GT(maxY - minY, 0.2f);
}

TEST_F(WaspTest, WaspStartingOnTheCentreLineStillFliesSideways) {
    FrogObjectManager* pet = SpawnPet({2, -4});
    Wasp* wasp = PlaceWasp({0, 2});
    LevelSpawned();
    Frames(1);
    // The usual rule of heading for the centre gives zero speed at x = 0, so here the pet's side
    // decides the direction.
    EXPECT_GT(wasp->Velocity().x, 0) << "towards its pet's side";
    RoundStarts();
    Frames(25);
    EXPECT_GT(wasp->transform()->position().x, 0.2f);
    (void)pet;
}

TEST_F(WaspTest, ShootsHalfASecondAfterTheStartThenEverySecondUntilTheChase) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    // Keeps the pet from falling, so the wasp's target stays put for the whole 10 s.
    pet->FrogRigidbody()->SetGravityScale(0);
    Wasp* wasp = PlaceWasp({1.5f, 3});
    LevelSpawned();
    Frames(1);
    RoundStarts();
    std::vector<double> shots;
    double chaseAt = -1;
    for (int i = 1; i <= 500; ++i) {
        // Compared around a single frame, so each shot is timed to within one step of 0.02 s,
        // inside the tolerance of 0.03.
        int before = wasp->ShotsFired();
        Frames(1);
        if (wasp->ShotsFired() > before) shots.push_back(i * kStep);
        if (chaseAt < 0 && wasp->BeeAction() == BeeAction::Chase) chaseAt = i * kStep;
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 0.5, 0.03);
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.0, 0.03);
    // The attack routine waits 3, 4, 5 or 6 whole seconds after the first shot.
    ASSERT_GT(chaseAt, 0);
    // With a chase at 4.5 s this is 4, and the shots fall at 0.5, 1.5, 2.5 and 3.5 s: as many
    // shots as whole seconds waited.
    double afterFirst = chaseAt - 0.5;
    EXPECT_NEAR(afterFirst, std::round(afterFirst), 0.03);
    EXPECT_GE(std::round(afterFirst), 3);
    EXPECT_LE(std::round(afterFirst), 6);
    EXPECT_LT(shots.back(), chaseAt);
    // One shot a second from 0.5 s: the cooldown after the last one ends as the chase begins.
    EXPECT_EQ(static_cast<double>(shots.size()), std::round(afterFirst));
}

TEST_F(WaspTest, DropLeavesFromAWorldOffsetBelowTheWaspAtWorldSize) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    Wasp* wasp = PlaceWasp({1.5f, 3});
    LevelSpawned();
    Frames(1);
    // Called directly, so the drop is examined before any frame has moved it.
    wasp->Shoot();
    std::vector<WaspPoison*> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    Transform* drop = drops[0]->transform();
    // Without a parent the drop neither follows the wasp nor takes on the grid's scale.
    EXPECT_EQ(drop->parent(), nullptr);
    // (0, -0.4) in the wasp's frame, tilted by its 15 degrees: world units, not level units.
    Vec3 offset = drop->position() - wasp->transform()->position();
    // Had the offset been scaled with the grid, the distance would be 0.4 / 2.4, about 0.17.
    EXPECT_NEAR(offset.Magnitude(), 0.4f, 1e-3);
    // The pet is to the left, so the tilt is +15 degrees, which swings the point below the wasp to
    // about (0.10, -0.39).
    float a = 15 * kDegToRad;
    EXPECT_NEAR(offset.x, 0.4f * std::sin(a), 1e-3);
    EXPECT_NEAR(offset.y, -0.4f * std::cos(a), 1e-3);
    EXPECT_NEAR(drop->lossyScale().x, 1, 1e-3);
    EXPECT_NEAR(drop->lossyScale().y, 1, 1e-3);
    (void)pet;
}

TEST_F(WaspTest, LineContactPushesTheLineAndBacksOffThenChasesAgainButNotBeforeTheRound) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    Wasp* wasp = PlaceWasp({1.5f, 2});
    LevelSpawned();
    Frames(1);
    std::vector<std::pair<Vec2, float>> pushes;
    Subscription s = Wasp::OnWASPCollidedWithLineAddForce.Subscribe(
        [&](Vec2 d, float f) { pushes.emplace_back(d, f); });
    GameObject* line = GameObject::Create("Line");
    line->SetTag("Line");
    line->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    // Filled in by hand and passed to the handler, so the line needs no position near the wasp and
    // the moment of contact is exact.
    Collision2D contact;
    contact.collider = line->GetComponent<BoxCollider2D>();
    contact.gameObject = line;

    wasp->OnCollisionEnter2D(contact);
    EXPECT_TRUE(pushes.empty()) << "the line is still being drawn";
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Idle);

    RoundStarts();
    // The same contact now counts, which shows that the round start alone made the difference.
    wasp->OnCollisionEnter2D(contact);
    ASSERT_EQ(pushes.size(), 1u);
    // The pet is below and to the left.
    EXPECT_EQ(pushes[0].first, Vec2::Left());
    EXPECT_FLOAT_EQ(pushes[0].second, 2.0f);
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Backup);
    // The back-off takes a single frame: it sets the velocity and leaves the wasp in Idle.
    Frames(1);
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Idle);
    Vec2 v = wasp->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0) << "away from the pet's side";
    // 26 more frames are 0.52 s, after which the pause is over and the chase resumes.
    Frames(26);
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Chase);
    (void)pet;
}

TEST_F(WaspTest, PushDirectionFollowsWhereThePetIs) {
    Wasp* wasp = PlaceWasp({0, 0});
    // A pet below the wasp gives a sideways push, right for x = 0 or more and left otherwise. A
    // pet level with the wasp or above it gives an upward push, whatever its x.
    struct Case {
        Vec2 pet;
        Vec2 expected;
    } cases[] = {{{1, -1}, Vec2::Right()}, {{0, -1}, Vec2::Right()}, {{-1, -1}, Vec2::Left()},
                 {{-1, 1}, Vec2::Up()},    {{1, 0}, Vec2::Up()}};
    for (const Case& c : cases) {
        FrogObjectManager* pet = SpawnPet(c.pet);
        // Set by hand, so the pets left from earlier cases cannot be chosen instead.
        wasp->SetTarget(pet->transform());
        EXPECT_EQ(wasp->GetRelativeForce2D(), c.expected) << c.pet.x << "," << c.pet.y;
    }
}

TEST_F(WaspTest, TargetPetLeavingStopsTheShootingPermissionOnly) {
    FrogObjectManager* pet = SpawnPet({0, -4});
    Wasp* wasp = PlaceWasp({1.5f, 2});
    LevelSpawned();
    RoundStarts();
    Frames(5);
    FrogObjectManager* other = SpawnPet({3, -4});
    // A pet other than the target leaves first and must change nothing; the wasp reacts only to
    // its own pet.
    other->DeactivateFrogFromScene();
    EXPECT_EQ(Look(wasp)->maskInteraction(), SpriteMaskInteraction::None);
    pet->DeactivateFrogFromScene();
    EXPECT_EQ(Look(wasp)->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_FALSE(wasp->CanShoot());
    // Losing the target ends the shooting but not the flight, so the wasp stays in its wave.
    EXPECT_EQ(wasp->BeeAction(), BeeAction::Move);
}

}  // namespace
}  // namespace hl::test
