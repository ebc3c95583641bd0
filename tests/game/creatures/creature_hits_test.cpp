// What the wasp and the spider do to a pet, with and without its damage cooldown running:
// health, whether the pet stays in the scene, and the round's outcome.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/creatures/Spider.h"
#include "game/creatures/Wasp.h"
#include "game/creatures/WaspPoison.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {
namespace {

enum class Contact { SpiderGrab, PoisonDrop, WaspBody };

struct HitCase {
    const char* name;
    Contact contact;
    bool isPetInCooldown;  // stung for 50 a tenth of a second before the contact
    int health;
    bool isPetInScene;
    bool isRoundLost;
};

const HitCase kCases[] = {
    {"SpiderBitesTwice", Contact::SpiderGrab, false, 0, true, true},
    {"SpiderFirstBiteRefusedSecondCounts", Contact::SpiderGrab, true, 0, true, true},
    {"DropStings", Contact::PoisonDrop, false, 50, true, false},
    {"DropRefusedDuringCooldown", Contact::PoisonDrop, true, 50, true, false},
    {"WaspBodyDoesNoHarm", Contact::WaspBody, false, 100, true, false},
    {"WaspBodyDoesNoHarmDuringCooldown", Contact::WaspBody, true, 50, true, false},
};

class CreatureHitsTest : public CreatureTestScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CreatureHitsTest, OutcomeOfTheContact) {
    const HitCase& c = GetParam();
    FrogObjectManager* pet = SpawnPet({0, -2});
    LineDrawer::OnDrawEndedStartRound.Raise();
    pet->FrogRigidbody()->SetGravityScale(0);
    GameObject* grid = GameObject::Create("Grid");
    grid->transform()->SetLocalScale(Vec3(1 / 2.4f, 1 / 2.4f, 1));

    // Each contact is arranged to land about 0.2 s from now.
    switch (c.contact) {
        case Contact::SpiderGrab: {
            GameObject* s = Instantiate(Prefab("prefabs/spider.json"), grid->transform(), false);
            s->transform()->SetPosition(Vec3(0, -0.4f, 0));
            auto* spider = s->transform()->GetChild(0)->gameObject()->GetComponent<Spider>();
            spider->SetTargetPosition(pet->transform());
            spider->SetSpiderAction(SpiderAction::Chase);
            break;
        }
        case Contact::PoisonDrop: {
            GameObject* shooter = GameObject::Create("Shooter");
            shooter->transform()->SetPosition(Vec3(0, 0, 0));
            shooter->transform()->SetRotation(180);  // up axis pointing down at the pet
            GameObject* drop =
                Instantiate(Prefab("prefabs/wasp_poison.json"), shooter->transform(), false);
            drop->GetComponent<WaspPoison>()->AddForceToPoison({0, 0}, 0);
            drop->transform()->SetParent(nullptr, true);
            break;
        }
        case Contact::WaspBody: {
            GameObject* w = Instantiate(Prefab("prefabs/wasp.json"), grid->transform(), false);
            w->transform()->SetPosition(Vec3(0, -1, 0));
            auto* wasp = w->GetComponent<Wasp>();
            wasp->SetTarget(pet->transform());
            // Chasing without the attack routine, so no drop is ever fired.
            w->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
            wasp->SetBeeAction(BeeAction::Chase);
            break;
        }
    }
    if (c.isPetInCooldown) {
        Frames(5);
        pet->DealDamage(50, DamageType::Animal, HazardType::None);
    }
    Frames(60);
    EXPECT_EQ(pet->GetHealth(), c.health);
    EXPECT_EQ(pet->gameObject()->activeSelf(), c.isPetInScene);
    EXPECT_EQ(_lostCount > 0, c.isRoundLost);
}

INSTANTIATE_TEST_SUITE_P(WaspAndSpider, CreatureHitsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hl::test
