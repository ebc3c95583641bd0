// The restricted drawing area of a level and the camera fit to the level's tile map.
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "game/drawing/CameraResizeManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/drawing/RestrictedAreaManager.h"
#include "game/level/SpawnerManager.h"

namespace hl {
namespace {

// Checks which object the restricted area manager picks from a spawned level, and how the camera
// fitter sizes cameras for a tile map. No frames or touches are used: the tests raise the spawn
// and round-start events themselves, in that order, because the manager chooses its area at spawn
// and switches it off at the start of play. The camera test calls the fitter directly for several
// screen shapes.
class RestrictedAreaAndCameraTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override {
        // The camera test changes the screen size, so the size used by the drawing scene is put
        // back for whatever runs next.
        Screen::SetSize(540, 960);
        ResetEngineState();
    }
    static GameObject* Child(GameObject* parent, const std::string& name, const std::string& tag) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
};

TEST_F(RestrictedAreaAndCameraTest, OnlyTheFirstDirectAreaChildGoesWhenPlayStarts) {
    // The manager is created before the event is raised. No frame runs in between, so it has to be
    // listening from the moment it is added.
    auto* manager = GameObject::Create("Restricted")->AddComponent<RestrictedAreaManager>();
    GameObject* level = GameObject::Create("S_Level3");
    GameObject* tiles = Child(level, "Grid", "Untagged");
    // This area carries the right tag and sits under the first child, so a search through all
    // descendants could find it before Area 1. It must be passed over because it is not a direct
    // child of the level.
    GameObject* nested = Child(tiles, "Nested area", "Restricted Area");
    GameObject* first = Child(level, "Area 1", "Restricted Area");
    GameObject* second = Child(level, "Area 2", "Restricted Area");

    SpawnerManager::OnLevelSpawned.Raise(level->transform());
    EXPECT_EQ(manager->RestrictedAreaInLevel(), first);
    LineDrawer::OnDrawEndedStartRound.Raise();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(nested->activeSelf());
    EXPECT_TRUE(tiles->activeSelf());
}

TEST_F(RestrictedAreaAndCameraTest, LevelWithoutAreaDeactivatesNothing) {
    auto* manager = GameObject::Create("Restricted")->AddComponent<RestrictedAreaManager>();
    GameObject* oldLevel = GameObject::Create("Old");
    GameObject* oldArea = Child(oldLevel, "Area", "Restricted Area");
    // The manager first picks up the old area. The second spawn must clear that choice, or the
    // start of play would switch off an object of the previous level.
    SpawnerManager::OnLevelSpawned.Raise(oldLevel->transform());
    GameObject* level = GameObject::Create("S_Level4");
    GameObject* grid = Child(level, "Grid", "Untagged");
    SpawnerManager::OnLevelSpawned.Raise(level->transform());
    EXPECT_EQ(manager->RestrictedAreaInLevel(), nullptr);
    LineDrawer::OnDrawEndedStartRound.Raise();
    EXPECT_TRUE(grid->activeSelf());
    EXPECT_TRUE(oldArea->activeSelf());
}

TEST_F(RestrictedAreaAndCameraTest, CamerasFitTheLevelExtentAtTheScreenAspect) {
    struct Case {
        int width, height;
        float size;
    };
    // The sizes follow 5 * height / width: 5 * 1920 / 1080 = 8.8889 and 5 * 1080 / 1920 = 2.8125.
    // The view is therefore 10 units wide on all three screens.
    const Case cases[] = {{1080, 1920, 8.8889f}, {1920, 1080, 2.8125f}, {1000, 1000, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Removes the level and cameras of the previous case before the next ones are built.
        ResetEngineState();
        Screen::SetSize(c.width, c.height);
        GameObject* level = GameObject::Create("Level");
        level->transform()->SetPosition({3, -2, 0});  // the level's own place does not matter
        auto* tilemap = level->AddComponent<Tilemap>();
        for (int x = 0; x < 24; ++x)
            for (int y = 0; y < 12; ++y) tilemap->SetTile(x, y, Sprite::Placeholder());
        ASSERT_EQ(tilemap->localBounds().size.x, 24);
        ASSERT_EQ(tilemap->localBounds().size.y, 12);

        auto* main = GameObject::Create("Main Camera")->AddComponent<Camera>();
        auto* overlay = GameObject::Create("Overlay Camera")->AddComponent<Camera>();
        auto* fitter = GameObject::Create("Fitter")->AddComponent<CameraResizeManager>();
        fitter->SetArrayOfCameras({main, overlay});
        fitter->ResizeCameras(tilemap);
        for (Camera* camera : {main, overlay}) {
            EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-3f);
            EXPECT_EQ(camera->transform()->position(), Vec3(0, 0.5f, -10));
        }
        // Takes no tile map, so it depends on the ResizeCameras call above, and it must return the
        // same place and size that were applied to the cameras.
        auto [position, size] = fitter->CalculateOrthographicCamSize(*main);
        EXPECT_EQ(position, Vec3(0, 0.5f, -10));
        EXPECT_NEAR(size, c.size, 1e-3f);
    }
}

}  // namespace
}  // namespace hl
