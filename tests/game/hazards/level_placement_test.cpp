// Content check of every shipped level: no bomb starts touching a pet, lava or another hazard,
// and no pet starts inside a hazard or lava (either would end the round before it begins).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Settings.h"
#include "tests/game/hazards/HazardTestScene.h"

namespace hl::test {
namespace {

// Builds each level that a theme lists, under a grid with the level scale, and compares the
// starting places of pets, bombs, lava and other hazards. One pass over the level's direct
// children sorts them into lists, then pets are checked against dangers and bombs against pets and
// hazards. The levels are removed one by one, so that none is measured together with the next.
// Minimum counts of levels and bombs keep the test from passing on empty content.
constexpr float kLevelScale = 1 / 2.4f;
constexpr float kPetRadius = 0.55f;  // the pet's circle (0.5, offset 0.05) in world units

// A level listed by several themes appears once, because the result is a set. Parsing runs without
// exceptions, so a file that is not valid JSON yields a value that is no object and is skipped.
std::set<std::string> ShippedLevelAddresses() {
    std::set<std::string> out;
    for (auto& entry : std::filesystem::directory_iterator(Settings::ContentDir() / "themes")) {
        std::ifstream in(entry.path());
        nlohmann::json theme = nlohmann::json::parse(in, nullptr, false);
        if (!theme.is_object() || !theme.contains("arrayOfAssetLevels")) continue;
        for (auto& address : theme["arrayOfAssetLevels"]) out.insert(address.get<std::string>());
    }
    return out;
}

class LevelPlacementTest : public HazardTestScene {};

TEST_F(LevelPlacementTest, NothingStartsTouchingWhatSetsItOff) {
    std::set<std::string> levels = ShippedLevelAddresses();
    ASSERT_GE(levels.size(), 23u);
    int bombCount = 0;
    for (const std::string& address : levels) {
        SCOPED_TRACE(address);
        GameObject* grid = GameObject::Create("Grid");
        grid->transform()->SetLocalScale(Vec3(kLevelScale, kLevelScale, 1));
        GameObject* original = Prefab(address);
        if (!original) continue;
        GameObject* level = Instantiate(original, grid->transform());
        Frames(1);  // builds the shapes
        std::vector<Bounds> dangers;       // lava and hazards other than bombs
        // Unlike the dangers, this list holds lava and the bombs too, each with its owner, so that
        // a bomb can be compared with the others but not with itself.
        std::vector<std::pair<GameObject*, Bounds>> hazards;  // every hazard collider
        std::vector<Vec2> pets;
        std::vector<BombChild*> bombs;
        for (Transform* child : level->transform()->children()) {
            GameObject* o = child->gameObject();
            if (o->CompareTag("Frog SpawnPoint") || o->CompareTag("FemaleFrog SpawnPoint"))
                pets.push_back(child->position().xy());
            if (BombChild* bomb = o->GetComponent<BombChild>()) bombs.push_back(bomb);
            if (!o->CompareTag("Lava") && !o->CompareTag("Hazard")) continue;
            // Colliders are collected below the tagged child too, but stored under that child,
            // which lets one owner comparison leave out all of a bomb's own shapes.
            for (Collider2D* c : o->GetComponentsInChildren<Collider2D>()) {
                hazards.push_back({o, c->bounds()});
                if (!o->GetComponent<BombChild>()) dangers.push_back(c->bounds());
            }
        }
        for (Vec2 pet : pets) {
            // The pet's circle is replaced by the square around it, 1.1 units wide, so a hazard
            // near a corner is reported although the circle itself would not reach it.
            Bounds petBox{Vec3(pet.x, pet.y, 0), Vec3(2 * kPetRadius, 2 * kPetRadius, 0)};
            for (const Bounds& d : dangers) EXPECT_FALSE(petBox.Intersects(d)) << "a pet starts in a hazard";
        }
        for (BombChild* bomb : bombs) {
            bombCount++;
            Bounds box = bomb->BombCollider()->bounds();
            Vec2 at = bomb->transform()->position().xy();
            for (Vec2 pet : pets)
                EXPECT_GT(Vec2::Distance(pet, at), box.size.x / 2 + kPetRadius) << "a bomb starts on a pet";
            for (auto& [owner, b] : hazards) {
                if (owner != bomb->gameObject()) {
                    EXPECT_FALSE(box.Intersects(b)) << "a bomb starts touching " << owner->name();
                }
            }
        }
        Destroy(grid);
        Frames(1);
    }
    EXPECT_GE(bombCount, 15) << "the Bomb levels are shipped";
}

}  // namespace
}  // namespace hl::test
