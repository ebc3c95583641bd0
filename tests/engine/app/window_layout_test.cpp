// The window: the portrait picture keeps its shape whole in any window (bars beside or above
// it), the first window fits the display, and its last size and position are remembered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "TempFolder.h"
#include "WindowApp.h"

#include "engine/app/Application.h"
#include "engine/app/WindowLayout.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

GameObject* BuildDiscScene();

// Each test gets a data folder of its own. The real-window tests use the display (DISPLAY, e.g.
// under Xvfb) in place of the dummy video driver the suite runs with; the driver is set back after.
class WindowLayoutTest : public ::testing::Test {
protected:
    // False when there is no display to open a window on.
    bool UseRealDisplay() {
        if (!std::getenv("DISPLAY")) return false;
        _realVideo.emplace("SDL_VIDEODRIVER", std::nullopt);
        return true;
    }
    // The app in a real window of the given size, with the disc scene; empty (and error set) when
    // it cannot start.
    std::unique_ptr<Application> OpenWindow(int width, int height) {
        auto app = test::OpenAppWindow(folder.String(), width, height, error);
        if (app) disc = BuildDiscScene();
        return app;
    }

    test::TempFolder folder{"window"};
    std::string error;
    GameObject* disc = nullptr;

private:
    std::optional<test::ScopedEnv> _realVideo;  // put back after the test
};

TEST_F(WindowLayoutTest, ThePictureKeepsItsShapeWholeInAnyWindow) {
    struct Case {
        int w, h;
        SDL_Rect expected;
    };
    for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{900, 600, {281, 0, 337, 600}},
                          Case{540, 1200, {0, 120, 540, 960}}, Case{1366, 768, {467, 0, 432, 768}},
                          Case{1, 1, {0, 0, 1, 1}}, Case{40000, 40000, {8750, 0, 22500, 40000}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Rect r = WindowLayout::FitPlayArea(c.w, c.h, 540, 960);
        EXPECT_TRUE(Same(r, c.expected)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST_F(WindowLayoutTest, TheFirstWindowFitsTheUsableAreaOfTheDisplay) {
    for (SDL_Rect usable : {SDL_Rect{0, 0, 1366, 768}, SDL_Rect{0, 27, 1280, 997}, SDL_Rect{0, 0, 800, 2400}}) {
        WindowPlacement p = WindowLayout::FirstWindow(usable, 540, 960);
        SCOPED_TRACE(std::to_string(usable.w) + "x" + std::to_string(usable.h));
        EXPECT_TRUE(WindowLayout::Fits(p, usable));
        EXPECT_NEAR(static_cast<double>(p.width) / p.height, 540.0 / 960.0, 0.01);
        EXPECT_TRUE(p.height >= usable.h * 0.89 || p.width >= usable.w * 0.89) << "as big as it may be";
        EXPECT_GE(p.y - usable.y, usable.h * 0.04) << "room for the title bar";
    }
    EXPECT_FALSE(WindowLayout::Fits({100, -20, 400, 700}, {0, 0, 1366, 768})) << "title bar off screen";
    EXPECT_FALSE(WindowLayout::Fits({100, 100, 400, 900}, {0, 0, 1366, 768})) << "bottom off screen";
}

TEST_F(WindowLayoutTest, APlacementIsRememberedAndABrokenFileIsIgnored) {
    const std::filesystem::path file = folder / "window.json";
    EXPECT_FALSE(WindowLayout::Load(file));
    ASSERT_TRUE(WindowLayout::Save(file, {12, 34, 400, 711}));
    auto p = WindowLayout::Load(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 12);
    EXPECT_EQ(p->height, 711);
    for (const char* bad : {"{\"x\": 1}", "[]", "{\"x\":1,\"y\":2,\"width\":1e400,\"height\":3}",
                            "{\"x\":1,\"y\":2,\"width\":\"w\",\"height\":3}"}) {
        std::ofstream(file) << bad;
        EXPECT_FALSE(WindowLayout::Load(file)) << bad;
    }
}

// A red disc of radius 1 world unit in front of a grey background, seen by a camera of size 5.
GameObject* BuildDiscScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    const int size = 200;
    auto texture = Texture::Create(size, size, Color::Clear());
    SDL_Surface* s = texture->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            if (dx * dx + dy * dy <= size * size / 4.0f)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
        }
    SDL_UnlockSurface(s);
    GameObject* disc = GameObject::Create("Disc");
    disc->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture));
    return disc;
}

// Width and height in pixels of the red area of a picture.
std::pair<int, int> RedExtent(const Texture& picture) {
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    return {x1 - x0 + 1, y1 - y0 + 1};
}

// The first red pixel from the left on the middle row of a picture (-1 when none).
int RedLeftEdge(const Texture& picture) {
    for (int x = 0; x < picture.width(); ++x) {
        const Color c = picture.GetPixel(x, picture.height() / 2);
        if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) return x;
    }
    return -1;
}

TEST_F(WindowLayoutTest, AResizedRealWindowLaysThePictureOutAgainAndACircleStaysRound) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display";
    {
        std::unique_ptr<Application> window = OpenWindow(540, 960);
        ASSERT_TRUE(window) << error;
        Application& app = *window;
        SDL_SetWindowSize(app.window(), 900, 600);
        for (int i = 0; i < 10; ++i) app.Frame();
        app.UpdateScreenSize();
        app.Frame();
        EXPECT_EQ(Screen::width(), 337) << "the size the game uses";
        EXPECT_EQ(Screen::height(), 600);
        EXPECT_TRUE(Same(app.playArea(), SDL_Rect{281, 0, 337, 600}))
            << app.playArea().x << " " << app.playArea().w << "x" << app.playArea().h;
        auto picture = RenderSystem::CaptureScreen();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 337);
        auto [w, h] = RedExtent(*picture);
        EXPECT_GT(w, 100);
        EXPECT_NEAR(w, h, 2) << "round, not squashed";
        app.Shutdown();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "window.json"));
}

TEST_F(WindowLayoutTest, FullscreenCoversTheDisplayKeepsTheShapeAndComesBack) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display";
    {
        std::unique_ptr<Application> window = OpenWindow(360, 640);
        ASSERT_TRUE(window) << error;
        Application& app = *window;
        auto pressF11 = [&] {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&key);
            for (int i = 0; i < 10; ++i) app.Frame();
        };
        pressF11();
        SDL_Rect display{};
        SDL_GetDisplayBounds(0, &display);
        int w = 0, h = 0;
        SDL_GetWindowSize(app.window(), &w, &h);
        EXPECT_EQ(w, display.w) << "the window covers the display, window manager or not";
        EXPECT_EQ(h, display.h);
        const SDL_Rect fitted = WindowLayout::FitPlayArea(display.w, display.h, 540, 960);
        EXPECT_EQ(Screen::width(), fitted.w);
        EXPECT_EQ(Screen::height(), fitted.h);
        auto [discW, discH] = RedExtent(*RenderSystem::CaptureScreen());
        EXPECT_NEAR(discW, discH, 2) << "round, not stretched";
        pressF11();
        SDL_GetWindowSize(app.window(), &w, &h);
        EXPECT_EQ(w, 360);
        EXPECT_EQ(Screen::width(), 360);
        EXPECT_EQ(Screen::height(), 640);
        app.Shutdown();
    }
}

// Physics steps 50 times a second and the window draws 60 (or more) frames a second, so some
// frames run no step. A body moving at a steady speed still moves on every frame, both where it
// is drawn and on the screen, by its speed times the frame's game time. The frames are given
// fixed lengths, as a steady display would pace them, so that a loaded machine cannot change what
// the frames hold; they are still drawn and presented in the real window.
TEST_F(WindowLayoutTest, AMovingBodyGlidesOnEveryFrameOfARealWindow) {
    if (!UseRealDisplay()) GTEST_SKIP() << "no display";
    for (const double frameTime : {1.0 / 60, 1.0 / 90}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frameTime * 1000 << " ms");
        std::unique_ptr<Application> window = OpenWindow(540, 960);
        ASSERT_TRUE(window) << error;
        Application& app = *window;
        const float speed = 1.5f;  // world units a second: about 2.4 pixels a 60th of a second
        disc->transform()->SetPosition({-1.5f, 0, 0});  // whole on screen throughout
        auto* body = disc->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({speed, 0});
        float drawnX = 0;
        const int hook = FrameHooks::Add(FrameStage::Render, [&] { drawnX = disc->transform()->position().x; });
        for (int i = 0; i < 5; ++i) RunEngineFrame(frameTime);  // the body has stepped
        struct Drawn {
            float x, delta;
            long steps;
            int left;
        };
        std::vector<Drawn> frames;
        for (int i = 0; i < 60; ++i) {
            const long before = PhysicsWorld::Get().stepCount();
            RunEngineFrame(frameTime);
            auto picture = RenderSystem::CaptureScreen();
            ASSERT_TRUE(picture);
            frames.push_back({drawnX, Time::deltaTime(), PhysicsWorld::Get().stepCount() - before,
                              RedLeftEdge(*picture)});
        }
        FrameHooks::Remove(hook);
        int framesWithoutStep = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const Drawn& f = frames[i];
            const Drawn& last = frames[i - 1];
            SCOPED_TRACE(testing::Message() << "frame " << i << ", " << f.steps << " steps");
            if (f.steps == 0) framesWithoutStep++;
            EXPECT_NEAR(f.delta, frameTime, 1e-6);
            EXPECT_NEAR(f.x - last.x, speed * f.delta, 1e-3f) << "drawn position";
            EXPECT_GE(f.left - last.left, 1) << "on screen";
        }
        EXPECT_GE(framesWithoutStep, 9) << "one frame in six (or in three) runs no step";
        app.Shutdown();
    }
}

}  // namespace
}  // namespace hl
