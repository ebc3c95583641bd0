/*
 * Each test runs against a freshly emptied engine with a fixed random seed, and time moves only
 * when the test asks for frames of 0.02 s. Builders instantiate a prefab, place it and then
 * configure its component, so a pet has to exist before the bee that is given it. Lost rounds
 * reach the tests through an event subscription that only counts them.
 */
#pragma once
// A small game scene for the creature and level tests: a clean engine, a main camera showing
// 5.625 x 10 units (540 x 960 screen), the game manager, and builders for pets and bees made from
// the real prefabs.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/creatures/Bee.h"
#include "game/creatures/FrogObjectManager.h"

namespace hl::test {

class CreatureTestScene : public ::testing::Test {
protected:
    // One physics step per frame.
    static constexpr double kStep = 0.02;

    void SetUp() override {
        ResetAll();
        // The fixed seed makes random hops and sensor picks repeat from run to run.
        Random::InitState(7);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition(Vec3(0, 0, -10));
        // The size is half the visible height: 5 units up and, at 540 x 960, 5 x 540 / 960 =
        // 2.8125 units sideways.
        camera->AddComponent<Camera>()->SetOrthographicSize(5);
        _gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        _lostSubscription = GameManager::OnGameLostDetected.Subscribe([this]() { _lostCount++; });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is released before the scene is cleared.
        _lostSubscription.Reset();
        ResetAll();
    }
    static void ResetAll() {
        ResetEngineState();
        PhysicsWorld::Reset();
        Physics2D::ResetSettings();
        GameSeams::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kStep);
    }
    // Runs frames until the condition holds (at most maxFrames); the frames it took.
    template <typename Pred>
    static int FramesUntil(Pred pred, int maxFrames) {
        // The condition is checked after a frame, so even one that already holds costs a frame and
        // returns 1. Running out of frames gives -1, which callers catch by asserting a result
        // above 0.
        for (int i = 1; i <= maxFrames; ++i) {
            RunEngineFrame(kStep);
            if (pred()) return i;
        }
        return -1;
    }

    static GameObject* Prefab(const std::string& address) {
        std::string error;
        GameObject* t = ContentLoader::LoadTemplate(address, &error);
        EXPECT_NE(t, nullptr) << address << ": " << error;
        return t;
    }

    static FrogObjectManager* SpawnPet(Vec2 position,
                                       const std::string& prefab = "prefabs/pets/doge_male.json") {
        GameObject* pet = Instantiate(Prefab(prefab));
        pet->transform()->SetPosition(Vec3(position.x, position.y, 0));
        auto* frog = pet->GetComponent<FrogObjectManager>();
        frog->SetDefaultPosition(position);
        return frog;
    }

    // A bee configured the way the spawner does it.
    static Bee* SpawnBee(BeeType type, Vec2 position, FrogObjectManager* pet, float wait = 0,
                         const std::string& prefab = "") {
        // A given prefab address wins over the type; an empty one selects by type.
        std::string address = !prefab.empty()          ? prefab
                              : type == BeeType::Queen ? "prefabs/queen_bee.json"
                              : type == BeeType::WASP  ? "prefabs/wasp_bee.json"
                                                       : "prefabs/bee.json";
        GameObject* object = Instantiate(Prefab(address));
        object->transform()->SetPosition(Vec3(position.x, position.y, 0));
        Bee* bee = object->GetComponent<Bee>();
        bee->SetBeeType(type);
        bee->SetFrogReference(pet);
        bee->SetBeeAction(BeeAction::Idle);
        // The first target is measured from where the bee stands, so the position is set before
        // this call.
        bee->SetFirstTargetPosition();
        bee->PickARandomBlueSensorAsTarget();
        bee->SetTimeToWaitBeforeMoving(wait);
        return bee;
    }

    GameManager* _gameManager = nullptr;
    // Counts raised events, not rounds: a pet left outside the screen adds one per frame.
    int _lostCount = 0;
    Subscription _lostSubscription;
};

}  // namespace hl::test
