// Swarm tuning: bee counts by level, push strengths by line length, hives, skin templates.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LevelData.h"
#include "game/drawing/LineDrawer.h"
#include "game/drawing/LineModifier.h"
#include "game/level/BeeAmountManager.h"
#include "game/level/BeeForceSpeedCalculator.h"
#include "game/level/BeehiveManager.h"
#include "game/level/CharacterInGameManager.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Checks the numbers that tune a swarm: how many bees a level gets, how hard they push after a
// line of a given length, how a hive turns and opens, and which pet prefab belongs to a skin. The
// bee count and the push strength are tested through helpers that are handed a SpawnerManager and
// write their results into it or its bees. One test therefore populates a whole level first, while
// the strength bands are read from a static function without any scene objects. The hive and skin
// tests work on real prefabs.
class SwarmTuningTest : public CreatureTestScene {};

TEST_F(SwarmTuningTest, BeeCountFollowsTheLevelNumber) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<SpawnerManager>();
    auto* amount = spawner->gameObject()->AddComponent<BeeAmountManager>();
    amount->SetSpawnerManager(spawner);
    // The two limits behave differently: 100 already belongs to the middle band, while 500 is
    // still in it and 501 is the first level with 12 bees.
    for (auto [level, bees] :
         {std::pair{1, 8}, {99, 8}, {100, 10}, {499, 10}, {500, 10}, {501, 12}, {900, 12}}) {
        amount->CalculateTotalAmountOfBees(level);
        EXPECT_EQ(spawner->AmountOfBees(), bees) << level;
    }
}

TEST_F(SwarmTuningTest, PushStrengthBandsByLineLength) {
    struct Case {
        int points;
        float normal;  // total of the normal bees
        float other;
    };
    // The cases sit on both sides of each limit. With 750 points as the full length the bands
    // change at 15, 25 and 50 percent, that is 112.5, 187.5 and 375 points; exactly half, 375,
    // still counts as the lower band.
    for (Case c : {Case{2, 3.5f, 0.1f}, Case{112, 3.5f, 0.1f}, Case{113, 4.0f, 0.2f},
                   Case{187, 4.0f, 0.2f}, Case{188, 4.1f, 0.25f}, Case{375, 4.1f, 0.25f},
                   Case{376, 4.2f, 0.45f}, Case{750, 4.2f, 0.45f}}) {
        // Normal bees share one total, so a single bee gets 3.5 / 8 = 0.4375 in the lowest band.
        // Queens and wasps get their value undivided, whatever the number of bees.
        EXPECT_FLOAT_EQ(BeeForceSpeedCalculator::ForceSpeedFor(BeeType::Normal, c.points, 750, 8),
                        c.normal / 8)
            << c.points;
        EXPECT_FLOAT_EQ(BeeForceSpeedCalculator::ForceSpeedFor(BeeType::Queen, c.points, 750, 8),
                        c.other);
        EXPECT_FLOAT_EQ(BeeForceSpeedCalculator::ForceSpeedFor(BeeType::WASP, c.points, 750, 8),
                        c.other);
    }
}

TEST_F(SwarmTuningTest, FinishedLineSetsEveryBeesStrength) {
    GameObject* manager = GameObject::Create("Level Manager");
    auto* spawner = manager->AddComponent<SpawnerManager>();
    auto* calculator = manager->AddComponent<BeeForceSpeedCalculator>();
    calculator->SetSpawnerManager(spawner);
    GameObject* level = GameObject::Create("Level");
    // The position is local to the level, which stays at the origin. All markers have to exist
    // before PopulateLevel runs.
    auto marker = [&](const char* tag, Vec2 p) {
        GameObject* m = GameObject::Create(tag);
        m->SetTag(tag);
        m->transform()->SetParent(level->transform(), false);
        m->transform()->SetLocalPosition(Vec3(p.x, p.y, 0));
    };
    marker("Frog SpawnPoint", {0, -3});
    marker("Beehive SpawnPoint", {1, 3});
    // Templates straight from the prefabs.
    const RegisteredType* type = ComponentRegistry::Get().Find("SpawnerManager");
    LoadContext ctx;
    // No wasp template is given, as the level data below asks for a queen only.
    for (auto [name, address] : {std::pair{"_beeObject", "prefabs/bee.json"},
                                 {"_queenBeeObject", "prefabs/queen_bee.json"},
                                 {"_beehiveObject", "prefabs/beehive.json"},
                                 {"_maleFrogObject", "prefabs/pets/doge_male.json"}})
        ASSERT_TRUE(type->fields.at(name).read(*spawner, Json{{"prefab", address}}, ctx))
            << ctx.error;
    GameObject* data = GameObject::Create("Data");
    data->SetTag("LevelData");
    data->transform()->SetParent(level->transform(), false);
    auto* levelData = data->AddComponent<LevelData>();
    ASSERT_TRUE(ComponentRegistry::Get()
                    .Find("LevelData")
                    ->fields.at("_queenBeeIncluded")
                    .read(*levelData, true, ctx));
    spawner->SetAmountOfBees(8);
    spawner->PopulateLevel(level);

    auto* line = GameObject::Create("Line")->AddComponent<LineModifier>();
    line->pointsDrawn = 376;
    // 376 of 750 points is just over half, which selects the top band.
    calculator->CalculateBeesForceSpeed(750, line);
    auto bees = spawner->ListOfBees();
    // Eight normal bees and one queen, who comes last in the list.
    ASSERT_EQ(bees.size(), 9u);
    // 4.2 / 8 = 0.525: the total is divided by the normal bees alone. Counting the queen as well
    // would give 4.2 / 9, about 0.467.
    for (Bee* bee : bees)
        EXPECT_FLOAT_EQ(bee->ForceSpeed(), bee->BeeType() == BeeType::Normal ? 0.525f : 0.45f);
    line->pointsDrawn = 112;
    // A second calculation replaces the strengths of the first: 112 points fall into the lowest
    // band, so 3.5 / 8 = 0.4375 and 0.1 for the queen.
    calculator->CalculateBeesForceSpeed(750, line);
    EXPECT_FLOAT_EQ(bees[0]->ForceSpeed(), 0.4375f);
    EXPECT_FLOAT_EQ(bees[8]->ForceSpeed(), 0.1f);
}

TEST_F(SwarmTuningTest, HivesFaceTheMiddleAndOpenAtTheRoundStart) {
    // These settings are static and outlast a single test, so they are reset to keep the layer
    // check below independent of what ran before.
    Physics2D::ResetSettings();
    struct Case {
        float x;
        bool isMirrored;
    };
    for (Case c : {Case{2, true}, Case{0, true}, Case{-2, false}}) {
        GameObject* hive = Instantiate(Prefab("prefabs/beehive.json"));
        // Has to happen before the first frame, as the side the hive faces is worked out from its
        // x by the time that frame ends.
        hive->transform()->SetPosition(Vec3(c.x, 3, 0));
        auto* manager = hive->GetComponent<BeehiveManager>();
        ASSERT_EQ(manager->ListOfSpriteMasks().size(), 1u);
        Transform* mask = manager->ListOfSpriteMasks()[0].Get();
        // The odd depth of 0.5 tells the two outcomes apart. A flipped hive leaves the mask
        // untouched; an unflipped one negates x and also sets z to 0.
        mask->SetLocalPosition(Vec3(0.3f, -0.2f, 0.5f));
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 8));
        EXPECT_EQ(hive->layer(), 7);
        Frames(1);
        EXPECT_EQ(hive->GetComponent<SpriteRenderer>()->flipX(), c.isMirrored) << c.x;
        Vec3 expected = c.isMirrored ? Vec3(0.3f, -0.2f, 0.5f) : Vec3(-0.3f, -0.2f, 0);
        EXPECT_EQ(mask->localPosition(), expected) << c.x;
        EXPECT_TRUE(hive->GetComponent<CircleCollider2D>()->enabled());
        // The collider must go off during the event itself, as no frame runs before the check.
        LineDrawer::OnDrawEndedStartRound.Raise();
        EXPECT_FALSE(hive->GetComponent<CircleCollider2D>()->enabled());
        Destroy(hive);
        // Gives the destruction a frame to take effect, so that this hive is gone before the next
        // case raises the round start again.
        Frames(1);
    }
}

TEST_F(SwarmTuningTest, CharactersOfTheChosenSkin) {
    auto* characters = GameObject::Create("Characters")->AddComponent<CharacterInGameManager>();
    const RegisteredType* type = ComponentRegistry::Get().Find("CharacterInGameManager");
    // Both arrays are filled in this order, so an index means the same skin in either: doge is 0,
    // tiger 8 and cat 9.
    const char* skins[] = {"doge",  "panda", "frog", "bear",  "zombie",
                           "chick", "dog",   "pig",  "tiger", "cat"};
    Json males = Json::array(), females = Json::array();
    for (const char* s : skins) {
        males.push_back({{"prefab", std::string("prefabs/pets/") + s + "_male.json"}});
        females.push_back({{"prefab", std::string("prefabs/pets/") + s + "_female.json"}});
    }
    LoadContext ctx;
    ASSERT_TRUE(type->fields.at("_arrayOfMaleCharacters").read(*characters, males, ctx))
        << ctx.error;
    ASSERT_TRUE(type->fields.at("_arrayOfFemaleCharacters").read(*characters, females, ctx))
        << ctx.error;
    // Checked before a skin is chosen through the hook, when the doge is the answer.
    EXPECT_EQ(characters->GetMaleCharacter()->name(), "Doge Male");
    Skin chosen = Skin::Tiger;
    // Captures the variable by reference. Changing it below is enough to switch skins, which shows
    // that the choice is asked for again on a later call and not remembered from the first.
    GameSeams::chosenSkin = [&] { return chosen; };
    EXPECT_EQ(characters->GetMaleCharacter()->name(), "Tiger Male");
    EXPECT_EQ(characters->GetFemaleCharacter()->name(), "Tiger Female");
    chosen = Skin::Cat;
    EXPECT_EQ(characters->GetFemaleCharacter()->name(), "Cat Female");
}

}  // namespace
}  // namespace hl::test
