// The level spawner: markers, hives, pets and bees of a level built in code, the release at the
// round start, the lost round and a level that cannot be loaded.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LevelData.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/LevelTypeIdentifier.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

// Builds small levels out of tagged marker objects, hands them to a SpawnerManager and checks the
// pets, hives and bees that come out. SetUp makes the manager, fills its templates through the
// reflected fields and creates an empty level. A test then adds markers and extras, sets the
// number of bees and calls PopulateLevel, which reads what is there at that moment, so the order
// matters. Calls to the rest of the game are caught by GameSeams hooks that write into local
// variables. The last two tests go through SpawnLevel instead, where the outcome arrives only
// after some frames.
class SpawnerTest : public CreatureTestScene {
protected:
    // Assigns all three pointers anew, so a test may call ResetAll and then SetUp again to start
    // from a clean scene in the middle of its body.
    void SetUp() override {
        CreatureTestScene::SetUp();
        GameObject* manager = GameObject::Create("Level Manager");
        _spawner = manager->AddComponent<SpawnerManager>();
        _identifier = manager->AddComponent<LevelTypeIdentifier>();
        SetTemplates();
        // The "(Clone)" suffix and the trailing blank are deliberate: the tests expect LevelName
        // to give "Spring Level 7", with both removed.
        _level = GameObject::Create("Spring Level 7(Clone) ");
    }

    // The templates the game scene gives the spawner (reflected fields, as content sets them).
    void SetTemplates() {
        // The keys must match the names registered for SpawnerManager, or the lookup below fails
        // the test. The hive colour is unlike the others: a plain value, not a prefab reference.
        Json fields = {{"_beeObject", {{"prefab", "prefabs/bee.json"}}},
                       {"_queenBeeObject", {{"prefab", "prefabs/queen_bee.json"}}},
                       {"_waspObject", {{"prefab", "prefabs/wasp_bee.json"}}},
                       {"_beehiveObject", {{"prefab", "prefabs/beehive.json"}}},
                       {"_maleFrogObject", {{"prefab", "prefabs/pets/doge_male.json"}}},
                       {"_femaleFrogObject", {{"prefab", "prefabs/pets/doge_female.json"}}},
                       {"_biggerBeehiveColor", "#FFC46BFF"}};
        const RegisteredType* type = ComponentRegistry::Get().Find("SpawnerManager");
        ASSERT_NE(type, nullptr);
        // One context serves all the reads. It gathers the error text and the steps that a read
        // puts off until later.
        LoadContext ctx;
        for (auto& [name, value] : fields.items()) {
            auto field = type->fields.find(name);
            ASSERT_NE(field, type->fields.end()) << name;
            ASSERT_TRUE(field->second.read(*_spawner, value, ctx)) << name << ctx.error;
        }
        // Put-off steps run only once all fields have been read. Without this loop a field whose
        // read was deferred would stay unfinished.
        for (auto& deferred : ctx.deferred) ASSERT_TRUE(deferred(ctx)) << ctx.error;
    }

    // Must be called before PopulateLevel. The position is local to the level, which these tests
    // leave at the origin, so it can be compared directly with the world positions of what is
    // spawned there.
    GameObject* Marker(const char* tag, Vec2 position, bool active = true) {
        GameObject* m = GameObject::Create(tag);
        m->SetTag(tag);
        m->transform()->SetParent(_level->transform(), false);
        m->transform()->SetLocalPosition(Vec3(position.x, position.y, 0));
        m->SetActive(active);
        return m;
    }
    // Sets the level's options by adding a LevelData component to a child tagged "LevelData". The
    // flags are written through reflection, as content would set them, and have to be in place
    // before PopulateLevel.
    void Extras(bool queen, bool wasp, bool inLove) {
        GameObject* data = Marker("LevelData", {0, 0});
        auto* d = data->AddComponent<LevelData>();
        Json j = {
            {"_queenBeeIncluded", queen}, {"_waspIncluded", wasp}, {"_inLoveIncluded", inLove}};
        const RegisteredType* type = ComponentRegistry::Get().Find("LevelData");
        LoadContext ctx;
        // Unlike find() in SetTemplates, at() throws on an unregistered name, so a renamed field
        // ends the test here.
        for (auto& [name, value] : j.items())
            ASSERT_TRUE(type->fields.at(name).read(*d, value, ctx)) << name;
    }
    // Keeps the order of ListOfBees. That is why the tests can use a hive's index to pick its
    // queen or wasp from the result.
    std::vector<Bee*> BeesOfType(BeeType type) const {
        std::vector<Bee*> out;
        for (Bee* b : _spawner->ListOfBees())
            if (b->BeeType() == type) out.push_back(b);
        return out;
    }
    // Goes through the components of the world, so an object is found by way of one it carries.
    // Destroyed components are skipped, and if several objects share a name the first one met is
    // returned.
    static GameObject* Find(const std::string& name) {
        for (Component* c : World::Get().components())
            if (!c->IsDestroyed() && c->gameObject()->name() == name) return c->gameObject();
        return nullptr;
    }

    SpawnerManager* _spawner = nullptr;
    LevelTypeIdentifier* _identifier = nullptr;
    GameObject* _level = nullptr;
};

TEST_F(SpawnerTest, EightBeesAtOneHiveWaitInAGrowingQueue) {
    Marker("Frog SpawnPoint", {0, -3});
    Marker("Beehive SpawnPoint", {1.5f, 3});
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);

    auto bees = _spawner->ListOfBees();
    ASSERT_EQ(bees.size(), 8u);
    ASSERT_NE(Find("BEEHIVE 0"), nullptr);
    // The hive stands exactly on its marker and, with neither queen nor wasp in the level, keeps a
    // scale of 1.
    EXPECT_EQ(Find("BEEHIVE 0")->transform()->position(), Vec3(1.5f, 3, 0));
    EXPECT_EQ(Find("BEEHIVE 0")->transform()->localScale(), Vec3(1, 1, 1));
    float previous = 0;
    for (int i = 0; i < 8; ++i) {
        Bee* bee = bees[i];
        EXPECT_EQ(bee->gameObject()->name(), "Bee " + std::to_string(i));
        EXPECT_EQ(bee->BeeType(), BeeType::Normal);
        EXPECT_EQ(bee->CurrentBeeAction(), BeeAction::Idle);
        // The bees start beside the hive's centre: 1.5 + 0.175 = 1.675 across and 3 - 0.1 = 2.9
        // up.
        EXPECT_EQ(bee->transform()->position(), Vec3(1.675f, 2.9f, 0));
        EXPECT_EQ(bee->FrogReference(), _spawner->ListOfFrogs()[0]);
        ASSERT_NE(bee->Sensor(), nullptr);
        EXPECT_EQ(bee->SecondTargetPosition(), bee->Sensor());
        float wait = bee->TimeToWaitBeforeMakingFirstMove();
        // The first wait is fixed at 0.75 s and each later one adds a step of 0.25 to 0.75 s. The
        // eighth bee therefore leaves between 0.75 + 7 * 0.25 = 2.5 s and 0.75 + 7 * 0.75 = 6 s.
        // The small tolerance absorbs rounding in the subtraction.
        if (i == 0) {
            EXPECT_FLOAT_EQ(wait, 0.75f);
        } else {
            EXPECT_GE(wait - previous, 0.25f - 1e-5f);
            EXPECT_LE(wait - previous, 0.75f + 1e-5f);
        }
        previous = wait;
    }
    EXPECT_EQ(_spawner->LevelName(), "Spring Level 7");
}

TEST_F(SpawnerTest, BeesAreSplitOverTheHivesWithTheRemainderAtTheFirst) {
    struct Case {
        int bees;
        std::vector<int> perHive;
    };
    // Whole-number division gives the share of a hive and the first hive takes what is left over.
    // For 8 bees, 8 / 3 = 2 with 2 left, so 4, 2, 2; for 10, 3 with 1 left, so 4, 3, 3; 12 divides
    // evenly.
    for (const Case& c : {Case{8, {4, 2, 2}}, Case{10, {4, 3, 3}}, Case{12, {4, 4, 4}}}) {
        // Markers and bees of the previous case would be counted again, so the scene is torn down
        // and built anew for each case.
        ResetAll();
        SetUp();
        Marker("Frog SpawnPoint", {0, -3});
        std::vector<Vec2> hives = {{-2, 3}, {0, 3}, {2, 3}};
        for (Vec2 h : hives) Marker("Beehive SpawnPoint", h);
        _spawner->SetAmountOfBees(c.bees);
        _spawner->PopulateLevel(_level);
        EXPECT_EQ(_spawner->ListOfBeesPerBeehive(), c.perHive) << c.bees;
        auto bees = _spawner->ListOfBees();
        ASSERT_EQ(static_cast<int>(bees.size()), c.bees);
        // Neither the bee number nor the previous wait is reset per hive: the list holds the bees
        // of hive 0 first, then those of hive 1 and hive 2, numbered straight through.
        int n = 0;
        float previous = 0;
        for (int h = 0; h < 3; ++h) {
            for (int k = 0; k < c.perHive[h]; ++k, ++n) {
                Bee* bee = bees[n];
                EXPECT_EQ(bee->gameObject()->name(), "Bee " + std::to_string(n));
                // A hive in the middle counts as a right-hand one: x = 0 gives +0.175, while x =
                // -2 gives -2.175.
                float side = hives[h].x >= 0 ? 0.175f : -0.175f;
                EXPECT_EQ(bee->transform()->position(), Vec3(hives[h].x + side, 2.9f, 0));
                // The queue runs on across the hives.
                EXPECT_GT(bee->TimeToWaitBeforeMakingFirstMove(), previous);
                previous = bee->TimeToWaitBeforeMakingFirstMove();
            }
        }
    }
}

TEST_F(SpawnerTest, PetsPerHiveAreClampedByIndexOrRandomWhenThereAreMorePets) {
    // Three hives, two pets: hive 0 -> pet 0, hives 1 and 2 -> pet 1.
    Marker("Frog SpawnPoint", {-1, -3});
    Marker("Frog SpawnPoint", {1, -3});
    for (Vec2 h : {Vec2{-2, 3}, Vec2{0, 3}, Vec2{2, 3}}) Marker("Beehive SpawnPoint", h);
    Extras(true, true, false);
    _spawner->SetAmountOfBees(6);
    _spawner->PopulateLevel(_level);
    auto frogs = _spawner->ListOfFrogs();
    ASSERT_EQ(frogs.size(), 2u);
    auto normal = BeesOfType(BeeType::Normal);
    // Six bees over three hives make two per hive, so bee i belongs to hive i / 2 and its pet is
    // the smaller of that index and 1. Bee 5 is from hive 2 and goes for pet 1.
    std::vector<int> expected = {0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(normal[i]->FrogReference(), frogs[expected[i]]) << i;
    auto queens = BeesOfType(BeeType::Queen);
    auto wasps = BeesOfType(BeeType::WASP);
    ASSERT_EQ(queens.size(), 3u);
    ASSERT_EQ(wasps.size(), 3u);
    EXPECT_EQ(_spawner->AmountOfQueenBees(), 3);
    // A hive has one queen and one wasp here, both after the same pet as its normal bees. Names
    // are numbered separately for each kind, from 0.
    for (int h = 0; h < 3; ++h) {
        int pet = h == 0 ? 0 : 1;
        EXPECT_EQ(queens[h]->FrogReference(), frogs[pet]);
        EXPECT_EQ(wasps[h]->FrogReference(), frogs[pet]);
        EXPECT_EQ(queens[h]->gameObject()->name(), "Queen Bee " + std::to_string(h));
        EXPECT_EQ(wasps[h]->gameObject()->name(), "WASP " + std::to_string(h));
    }
}

TEST_F(SpawnerTest, CoupleLevelBeesPickEitherPetButTheQueenTakesTheFirst) {
    Marker("Frog SpawnPoint", {-1, -3});
    Marker("FemaleFrog SpawnPoint", {1, -3});
    Marker("Beehive SpawnPoint", {1, 3});
    Extras(true, false, true);
    _spawner->SetAmountOfBees(12);
    _spawner->PopulateLevel(_level);
    auto frogs = _spawner->ListOfFrogs();
    ASSERT_EQ(frogs.size(), 2u);
    // The number in the name runs on over both kinds of pet, with the male first, so the female
    // gets 1.
    EXPECT_EQ(frogs[0]->gameObject()->name(), "Doge Male(Clone) 0");
    EXPECT_EQ(frogs[1]->gameObject()->name(), "Doge Female(Clone) 1");
    EXPECT_TRUE(_spawner->IsInLoveIncluded());
    std::set<FrogObjectManager*> targets;
    for (Bee* b : BeesOfType(BeeType::Normal)) targets.insert(b->FrogReference());
    // Which bee goes for which pet is left open; the test asks only that both pets are chosen by
    // some bee.
    EXPECT_EQ(targets.size(), 2u);
    auto queens = BeesOfType(BeeType::Queen);
    ASSERT_EQ(queens.size(), 1u);
    EXPECT_EQ(queens[0]->FrogReference(), frogs[0]);
    // A queen does not join the queue of the normal bees: her wait lies between 2 and 3 s.
    EXPECT_GE(queens[0]->TimeToWaitBeforeMakingFirstMove(), 2.0f);
    EXPECT_LE(queens[0]->TimeToWaitBeforeMakingFirstMove(), 3.0f);
}

TEST_F(SpawnerTest, FemaleMarkersAreIgnoredWithoutTheCoupleExtra) {
    Marker("Frog SpawnPoint", {-1, -3});
    Marker("FemaleFrog SpawnPoint", {1, -3});
    Marker("Beehive SpawnPoint", {1, 3});
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);
    ASSERT_EQ(_spawner->ListOfFrogs().size(), 1u);
    // This is the name the second pet has in a couple level, so finding nothing shows that the
    // marker was passed over.
    EXPECT_EQ(Find("Doge Female(Clone) 1"), nullptr);
}

TEST_F(SpawnerTest, HiveSideDecidesWhereEachKindOfBeeStarts) {
    Marker("Frog SpawnPoint", {0, -3});
    Marker("Beehive SpawnPoint", {0, 3});
    Marker("Beehive SpawnPoint", {-2, 2});
    Extras(true, true, false);
    // Two bees over two hives give one each, so index 0 is the middle hive and index 1 the left
    // one for all three kinds.
    _spawner->SetAmountOfBees(2);
    _spawner->PopulateLevel(_level);
    auto normal = BeesOfType(BeeType::Normal);
    auto queens = BeesOfType(BeeType::Queen);
    auto wasps = BeesOfType(BeeType::WASP);
    EXPECT_EQ(normal[0]->transform()->position(), Vec3(0.175f, 2.9f, 0));
    EXPECT_EQ(normal[1]->transform()->position(), Vec3(-2.175f, 1.9f, 0));
    // The queen's sideways offset is not symmetrical: +0.285 on the right, but -0.3 on the left,
    // giving -2 - 0.3 = -2.3.
    EXPECT_EQ(queens[0]->transform()->position(), Vec3(0.285f, 2.9f, 0));
    EXPECT_EQ(queens[1]->transform()->position(), Vec3(-2.3f, 1.9f, 0));
    // Wasps start on the inner side and level with the hive: 0 - 0.4 = -0.4 on the right, -2 + 0.4
    // = -1.6 on the left.
    EXPECT_EQ(wasps[0]->transform()->position(), Vec3(-0.4f, 3, 0));
    EXPECT_EQ(wasps[1]->transform()->position(), Vec3(-1.6f, 2, 0));
    for (Bee* w : wasps) EXPECT_FLOAT_EQ(w->TimeToWaitBeforeMakingFirstMove(), 0);
    // Bigger, tinted hives in levels with a queen or a wasp.
    GameObject* hive = Find("BEEHIVE 1");
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->transform()->localScale(), Vec3(1.6f, 1.6f, 0));
    Color tint = hive->GetComponent<SpriteRenderer>()->color();
    // Green and blue come from the "#FFC46BFF" set in SetTemplates: C4 is 196 / 255, about 0.769,
    // and 6B is 107 / 255, about 0.420.
    EXPECT_NEAR(tint.g, 0xC4 / 255.0f, 1e-3);
    EXPECT_NEAR(tint.b, 0x6B / 255.0f, 1e-3);
}

TEST_F(SpawnerTest, AnnouncesTheLevelAndTheLowestPetMarker) {
    Marker("Frog SpawnPoint", {-1, -2});
    GameObject* low = Marker("Frog SpawnPoint", {1, -3});
    // Ties in height with the marker before it. The earlier one must be announced, so a later
    // marker has to be strictly lower to replace it.
    Marker("Frog SpawnPoint", {2, -3});
    Marker("Beehive SpawnPoint", {1, 3});
    Marker("Water", {0, -4}, false);
    std::vector<Transform*> levels, lowest;
    // The subscriptions are declared after the vectors their handlers write to, and so go out of
    // scope before them.
    Subscription a =
        SpawnerManager::OnLevelSpawned.Subscribe([&](Transform* t) { levels.push_back(t); });
    Subscription b =
        SpawnerManager::OnFrogSpawned.Subscribe([&](Transform* t) { lowest.push_back(t); });
    std::string levelName;
    GameSeams::setLevelName = [&](const std::string& n) { levelName = n; };
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], _level->transform());
    EXPECT_EQ(_spawner->LevelTilemap(), _level->transform());
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(lowest[0], low->transform());
    EXPECT_EQ(levelName, "Spring Level 7");
    auto frogs = _spawner->ListOfFrogs();
    ASSERT_EQ(frogs.size(), 3u);
    // Pets are listed in the order of their markers, so index 1 is the one at (1, -3).
    EXPECT_EQ(frogs[1]->DefaultPosition(), Vec2(1, -3));
    EXPECT_EQ(frogs[1]->transform()->position(), Vec3(1, -3, 0));
    // The only water is inactive: a dry level.
    EXPECT_EQ(_gameManager->LevelType(), LevelType::WithoutWater);
    EXPECT_TRUE(_spawner->AreAllFrogsUpTheWaterLevel());
}

TEST_F(SpawnerTest, ActiveWaterMakesAWaterLevel) {
    Marker("Frog SpawnPoint", {0, -2});
    Marker("Beehive SpawnPoint", {1, 3});
    // The inactive water comes first on purpose: a search that stopped at the first "Water"
    // object, active or not, would call this level dry.
    Marker("Water", {0, -4}, false);
    Marker("Water", {0, -4}, true);
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);
    // The type is held in two places, the identifier and the game manager, and both must agree
    // after populating.
    EXPECT_EQ(_identifier->LevelType(), LevelType::WithWater);
    EXPECT_EQ(_gameManager->LevelType(), LevelType::WithWater);
}

TEST_F(SpawnerTest, RoundStartReleasesBeesHazardsAndSpiders) {
    Marker("Frog SpawnPoint", {0, -3});
    Marker("Beehive SpawnPoint", {1.5f, 3});
    GameObject* bomb = Marker("Hazard", {1, 0});
    Marker("Hazard", {-1, 0});
    GameObject* spider = Marker("Spider", {0, 4});
    GameObject* spiderBody = GameObject::Create("Spider Body");
    spiderBody->transform()->SetParent(spider->transform(), false);
    // The hook must be set before PopulateLevel, because the selected hazards are already listed
    // when that call returns. It accepts one of the two.
    GameSeams::isHazardReleasedAtStart = [&](GameObject* o) { return o == bomb; };
    std::vector<GameObject*> released, chasing;
    GameSeams::releaseHazardUnit = [&](GameObject* o) { released.push_back(o); };
    GameSeams::startSpiderChase = [&](GameObject* o) { chasing.push_back(o); };
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);
    ASSERT_EQ(_spawner->ListOfSelectedHazardUnits().size(), 1u);
    Frames(1);
    LineDrawer::OnDrawEndedStartRound.Raise();
    // Comparing whole lists also proves that the other hazard stayed put and that nothing was
    // released twice. The chase is started on the spider's child, not on the tagged marker itself.
    EXPECT_EQ(released, std::vector<GameObject*>{bomb});
    EXPECT_EQ(chasing, std::vector<GameObject*>{spiderBody});
    Frames(40);  // 0.8 s: the first bee (0.75 s) has left, the last ones wait
    auto bees = _spawner->ListOfBees();
    // The outcome does not depend on the random steps: the first bee waits 0.75 s, the eighth at
    // least 2.5 s. A bee's collider is off while it waits and on once it moves.
    EXPECT_EQ(bees[0]->CurrentBeeAction(), BeeAction::Move);
    EXPECT_TRUE(bees[0]->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(bees[7]->CurrentBeeAction(), BeeAction::Idle);
    EXPECT_FALSE(bees[7]->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(SpawnerTest, LostRoundMakesEveryPetSad) {
    Marker("Frog SpawnPoint", {-1, -3});
    Marker("FemaleFrog SpawnPoint", {1, -3});
    Marker("Beehive SpawnPoint", {1.5f, 3});
    Extras(false, false, true);
    _spawner->SetAmountOfBees(8);
    _spawner->PopulateLevel(_level);
    // No frame runs between this call and the check, so the pets must turn sad within GameLost
    // itself.
    _gameManager->GameLost();
    for (FrogObjectManager* frog : _spawner->ListOfFrogs())
        EXPECT_TRUE(frog->FrogAnimator()->GetBool("IsFrogSad"));
}

TEST_F(SpawnerTest, LevelThatCannotBeLoadedGoesBackToTheMenu) {
    std::vector<bool> canvas;
    std::vector<int> loads;
    GameSeams::setSceneLoadingCanvasActive = [&](bool v) { canvas.push_back(v); };
    GameSeams::loadLevelAsync = [&](int index) { loads.push_back(index); };
    _spawner->SpawnLevel("levels/no_such_level.json");
    // The loading canvas goes up inside SpawnLevel, before a frame has passed. It comes down
    // later, once the load has failed.
    EXPECT_EQ(canvas, std::vector<bool>{true});
    FramesUntil([&] { return canvas.size() == 2; }, 10);
    // The result of FramesUntil is not used; a wait that ran out shows up here as a missing entry.
    EXPECT_EQ(canvas, (std::vector<bool>{true, false}));
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_EQ(_spawner->LevelTilemap(), nullptr);
}

TEST_F(SpawnerTest, LoadsALevelFileUnderTheGridAndPopulatesIt) {
    GameObject* grid = GameObject::Create("Grid");
    grid->transform()->SetLocalScale(Vec3(1 / 2.4f, 1 / 2.4f, 1));
    // The grid must be known before SpawnLevel, since the loaded level becomes its child.
    _spawner->SetGridTransform(grid->transform());
    _spawner->SetAmountOfBees(8);
    std::vector<Transform*> levels;
    Subscription s =
        SpawnerManager::OnLevelSpawned.Subscribe([&](Transform* t) { levels.push_back(t); });
    _spawner->SpawnLevel("levels/combo/S_Level1.json");
    FramesUntil([&] { return !levels.empty(); }, 10);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->parent(), grid->transform());
    EXPECT_EQ(_spawner->LevelName(), "S_Level1");
    EXPECT_EQ(_spawner->ListOfBees().size(), 8u);
    ASSERT_EQ(_spawner->ListOfFrogs().size(), _spawner->ListOfFrogSpawnPoints().size());
    // Pets and hives stand at their markers' world positions, at their own size.
    FrogObjectManager* pet = _spawner->ListOfFrogs()[0];
    EXPECT_EQ(pet->transform()->position(), _spawner->ListOfFrogSpawnPoints()[0]->position());
    // The level hangs under a grid scaled to 1 / 2.4, about 0.417. A pet that simply inherited
    // that scale would be less than half its size, so a world scale of 1 shows that it does not.
    EXPECT_EQ(pet->transform()->lossyScale(), Vec3(1, 1, 1));
    GameObject* hive = Find("BEEHIVE 0");
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->transform()->position(), _spawner->ListOfBeehiveSpawnPoints()[0]->position());
}

}  // namespace
}  // namespace hl::test
