// The demo scene drawn end to end: headless into an off-screen target with the software
// renderer, and (when a display is available) in a real window; the picture is saved as PNG and
// checked at chosen points.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderDemoScene.h"
#include "TempFolder.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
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
    void SetUp() override {
        ResetEngineState();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, RenderDemoScene::_screenWidth,
                                                  RenderDemoScene::_screenHeight, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_TRUE(_renderer) << SDL_GetError();
        RenderContext::Init(_renderer);
    }
    void TearDown() override {
        ResetEngineState();
        RenderContext::Shutdown();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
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
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    if (SDL_VideoInit("x11") != 0) GTEST_SKIP() << "no X11 video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, RenderDemoScene::_screenWidth,
                                          RenderDemoScene::_screenHeight, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    ASSERT_TRUE(renderer) << SDL_GetError();
    ResetEngineState();
    RenderContext::Init(renderer);
    {
        RenderDemoScene demo = RenderDemoScene::Build();
        RunEngineFrame(1.0 / 60);
        RunEngineFrame(1.0 / 60);
        auto picture = RenderSystem::CaptureScreen();  // read after present: the kept frame
        ASSERT_TRUE(picture);
        test::TempFolder folder("render");
        picture->SavePNG((folder / "demo_window.png").string());
        EXPECT_EQ(Join(demo.FailedProbes(*picture)), "");
    }
    ResetEngineState();
    RenderContext::Shutdown();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}
