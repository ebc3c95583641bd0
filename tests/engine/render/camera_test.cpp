// Orthographic camera conversions (screen origin at the bottom left), depth order and "main".
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace hl;

// Checks how an orthographic camera maps screen pixels to world points and back, and how the
// engine picks and orders cameras. Each test starts from a reset engine with a 540 x 960 screen
// and builds its cameras through the fixture's helper. The reset afterwards matters because the
// main camera and the camera list are looked up engine-wide, so leftovers would change the next
// test's results.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Screen::SetSize(540, 960);
    }
    void TearDown() override { ResetEngineState(); }

    Camera* MakeCamera(Vec3 position, float size, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::Create("Camera");
        o->SetTag(tag);
        o->transform()->SetPosition(position);
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
};

TEST_F(CameraTest, ConvertsBetweenScreenAndWorldWithTheOriginAtTheBottomLeft) {
    // 540 x 960, half height 5 at (0, 0.5): 96 pixels per unit, 2.8125 units either side.
    Camera* cam = MakeCamera({0, 0.5f, -10}, 5);
    struct Case {
        Vec2 screen;
        Vec2 world;
    } cases[] = {
        {{0, 0}, {-2.8125f, -4.5f}},    // bottom left
        {{540, 960}, {2.8125f, 5.5f}},  // top right
        {{270, 480}, {0, 0.5f}},        // centre
        {{270, 960}, {0, 5.5f}},        // top edge: larger screen y is higher in the world
        {{366, 96}, {1.0f, -3.5f}},
    };
    // Each pair is checked both ways. For (366, 96): x is (366 - 270) / 96 = 1, and y is (96 -
    // 480) / 96 + 0.5 = -3.5.
    for (const Case& c : cases) {
        Vec3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.z, 0, 1e-4f);  // 10 in front of a camera at z -10
        Vec3 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, 10, 1e-4f);
    }
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraTest, TargetTextureDecidesThePixelSize) {
    Camera* cam = MakeCamera({0, 0, -10}, 2);
    RenderTexture target(200, 100);
    cam->SetTargetTexture(&target);
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_EQ(cam->pixelHeight(), 100);
    // Half height 2 makes 100 pixels span 4 units, so the top right corner lies (200 - 100) / 25 =
    // 4 across and (100 - 50) / 25 = 2 up.
    Vec3 w = cam->ScreenToWorldPoint({200, 100, 0});
    EXPECT_NEAR(w.x, 4, 1e-5f);  // 25 px per unit
    EXPECT_NEAR(w.y, 2, 1e-5f);
    // Detached while the target still exists: it is a local, destroyed before TearDown resets the
    // engine.
    cam->SetTargetTexture(nullptr);
    EXPECT_EQ(cam->pixelHeight(), 960);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndCamerasSortByDepth) {
    Camera* other = MakeCamera({}, 5);
    Camera* first = MakeCamera({}, 5, "MainCamera");
    Camera* second = MakeCamera({}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    // The untagged camera is still enabled, yet it is no fallback.
    EXPECT_EQ(Camera::main(), nullptr);

    first->SetEnabled(true);
    first->SetDepth(3);
    other->SetDepth(-1);
    auto all = Camera::allCameras();
    // Stops the test on a wrong count, before the indexing below; the second tagged camera's
    // object is still inactive, leaving two.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], other);
    EXPECT_EQ(all[1], first);
}
