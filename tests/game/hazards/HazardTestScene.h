#pragma once
// The creature test scene with the hazard hooks connected, a ground, and builders for hazards
// from the real prefabs (placed in world units, outside any level grid unless a parent is given).
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/BombChild.h"
#include "game/hazards/HazardSeams.h"
#include "tests/game/creatures/CreatureTestScene.h"

namespace hl::test {

class HazardTestScene : public CreatureTestScene {
protected:
    void SetUp() override {
        CreatureTestScene::SetUp();
        ConnectHazardSeams();
    }

    static GameObject* Box(const std::string& name, const std::string& tag, Vec2 position,
                           Vec2 size, bool isTrigger = false) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetPosition(Vec3(position.x, position.y, 0));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(isTrigger);
        return o;
    }
    static GameObject* Ground(float top = -3) {
        return Box("Ground", "Obstacle", {0, top - 0.5f}, {20, 1});
    }

    // A copy of prefabs/hazards/<name>.json at a world position; with a parent, under it.
    static GameObject* SpawnHazard(const std::string& name, Vec2 position,
                                   Transform* parent = nullptr) {
        GameObject* o = Instantiate(Prefab("prefabs/hazards/" + name + ".json"), parent);
        // The prefabs carry the level grid's inverse scale; outside a level they are world sized.
        if (!parent) o->transform()->SetLocalScale(Vec3(1, 1, 1));
        o->transform()->SetPosition(Vec3(position.x, position.y, 0));
        return o;
    }
    static BombChild* SpawnBomb(Vec2 position, Transform* parent = nullptr) {
        return SpawnHazard("bomb", position, parent)->GetComponent<BombChild>();
    }
    static void Release(GameObject* hazard) { GameSeams::releaseHazardUnit(hazard); }
    static void Release(FrogObjectManager* pet) { pet->UsePhysics(); }
};

}  // namespace hl::test
