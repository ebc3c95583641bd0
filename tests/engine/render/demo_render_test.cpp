// The demo scene drawn end to end: headless into an off-screen target with the software
// renderer, and (when a display is available) in a real window; the picture is saved as PNG and
// checked at chosen points.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderDemoScene.h"
#include "TempFolder.h"
#include "TestScreen.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace hl;
namespace fs = std::filesystem;

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

}  // namespace

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_screen) << _screen.failure(); }
    test::TestScreen _screen{RenderDemoScene::_screenWidth, RenderDemoScene::_screenHeight, SDL_PIXELFORMAT_RGBA32};
};

TEST_F(HeadlessRenderTest, DemoSceneRendersIntoATargetAndSurvivesAPngRoundTrip) {
    RenderDemoScene demo = RenderDemoScene::Build();
    RenderTexture target(RenderDemoScene::_screenWidth, RenderDemoScene::_screenHeight);
    demo.camera->SetTargetTexture(&target);
    RunEngineFrame(1.0 / 60);  // particles are born, the frame is drawn
    EXPECT_EQ(demo.particles->particleCount(), 30);

    auto picture = Texture::ReadPixels(target);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 540);
    EXPECT_EQ(Join(demo.FailedProbes(*picture)), "");

    test::TempFolder folder("render");
    fs::path file = folder / "demo_target.png";
    ASSERT_TRUE(picture->SavePNG(file.string()));
    auto reloaded = Texture::FromSurface(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(reloaded);
    ASSERT_EQ(reloaded->width(), picture->width());
    ASSERT_EQ(reloaded->height(), picture->height());
    for (int y = 0; y < picture->height(); y += 37)
        for (int x = 0; x < picture->width(); x += 23)
            ASSERT_EQ(reloaded->GetPixel(x, y), picture->GetPixel(x, y)) << x << "," << y;
    // Encoding in memory gives a PNG too.
    auto png = picture->EncodePNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
}

TEST_F(HeadlessRenderTest, ScreenCaptureShowsTheSameFrameAndMovesWithTheCamera) {
    RenderDemoScene demo = RenderDemoScene::Build();
    RunEngineFrame(1.0 / 60);
    auto picture = RenderSystem::CaptureScreen();
    ASSERT_TRUE(picture);
    EXPECT_EQ(Join(demo.FailedProbes(*picture)), "");
    test::TempFolder folder("render");
    EXPECT_TRUE(RenderSystem::SaveScreenshot((folder / "demo_screen.png").string()));

    // Sprites stop drawing when disabled; moving the camera moves the picture.
    GameObject* red = nullptr;
    for (Renderer2D* r : Renderer2D::enabledRenderers())
        if (r->gameObject()->name() == "Red") red = r->gameObject();
    ASSERT_TRUE(red);
    red->SetActive(false);
    demo.camera->transform()->SetPosition({0, 0.5f, -10});
    RunEngineFrame(1.0 / 60);
    auto moved = RenderSystem::CaptureScreen();
    Vec2 oldCentre = demo.ScreenPixel({-1.5f, 2});  // screen point of the red sprite before
    Color there = moved->GetPixel(int(oldCentre.x), int(oldCentre.y));
    EXPECT_NEAR(there.b, 0.8f, 0.05f) << "background where the hidden sprite was";
    Vec2 flipped = demo.ScreenPixel({0.25f, 1.5f});  // the flipped sprite's red half, now lower
    EXPECT_NEAR(moved->GetPixel(int(flipped.x), int(flipped.y)).r, 1, 0.05f);
}

TEST_F(HeadlessRenderTest, VisibleOutsideMaskHidesThePartInsideTheMask) {
    RenderDemoScene demo = RenderDemoScene::Build();
    for (Renderer2D* r : Renderer2D::enabledRenderers())
        if (r->gameObject()->name() == "Masked")
            static_cast<SpriteRenderer*>(r)->SetMaskInteraction(
                SpriteMaskInteraction::VisibleOutsideMask);
    RunEngineFrame(1.0 / 60);
    auto picture = RenderSystem::CaptureScreen();
    Vec2 inside = demo.ScreenPixel({-0.5f, -1}), outside = demo.ScreenPixel({0.5f, -1});
    EXPECT_NEAR(picture->GetPixel(int(inside.x), int(inside.y)).r, 0.2f, 0.05f);  // background
    EXPECT_EQ(picture->GetPixel(int(outside.x), int(outside.y)), Color::White());
}

// The same scene in a real window (run the tests under Xvfb to get one).
TEST(WindowRenderTest, DemoSceneInARealWindow) {
    test::TestScreen screen(RenderDemoScene::_screenWidth, RenderDemoScene::_screenHeight,
                            test::TestScreen::HiddenWindow{});
    if (!screen.hasDisplay()) GTEST_SKIP() << screen.failure();
    ASSERT_TRUE(screen) << screen.failure();
    RenderDemoScene demo = RenderDemoScene::Build();
    RunEngineFrame(1.0 / 60);
    RunEngineFrame(1.0 / 60);
    auto picture = RenderSystem::CaptureScreen();  // read after present: the kept frame
    ASSERT_TRUE(picture);
    test::TempFolder folder("render");
    picture->SavePNG((folder / "demo_window.png").string());
    EXPECT_EQ(Join(demo.FailedProbes(*picture)), "");
}
