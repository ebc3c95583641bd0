// The renderer of a real window: never an OpenGL driver that rasterises on the CPU (unless
// SDL_RENDER_DRIVER names one), and the software renderer drawing straight into a window its
// frame fills, through a frame target only when there are bars around the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "WindowApp.h"

#include "engine/app/Application.h"
#include "engine/app/WindowRenderer.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

using test::ScopedEnv;

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::string DriverOf(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 ? info.name : "";
}

// A blue camera background and a red square in the middle.
void BuildSquareScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
    auto texture = Texture::Create(100, 100, Color(1, 0, 0, 1));
    GameObject* square = GameObject::Create("Square");
    auto sprite = Sprite::Create(texture);
    square->AddComponent<SpriteRenderer>()->SetSprite(sprite);
}

class WindowRendererTest : public ::testing::Test {
protected:
    // The app in a real window (DISPLAY, e.g. Xvfb) of the given size with the square scene.
    std::unique_ptr<Application> OpenWindow(int width, int height) {
        auto app = test::OpenAppWindow(folder.String(), width, height, error);
        if (app) BuildSquareScene();
        return app;
    }

    test::TempFolder folder{"window_renderer"};
    std::string error;
    ScopedEnv realVideo{"SDL_VIDEODRIVER", std::nullopt};  // the suite runs with the dummy driver
};

// The pixel of the window itself (not the frame target) at (x, y), read after present.
SDL_Color WindowPixel(SDL_Renderer* r, int x, int y) {
    SDL_Texture* bound = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    Uint32 pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(r, bound);
    return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
}

bool IsRed(SDL_Color c) { return c.r > 200 && c.g < 50 && c.b < 50; }
bool IsBlue(SDL_Color c) { return c.r < 50 && c.g < 50 && c.b > 200; }
bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }

TEST_F(WindowRendererTest, AWindowNeverDrawsWithAGlDriverThatRasterisesOnTheCpu) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* named : {"", "opengl"}) {
        SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + named);
        ScopedEnv driver("SDL_RENDER_DRIVER", *named ? std::optional<std::string>(named) : std::nullopt);
        std::unique_ptr<Application> app = OpenWindow(270, 480);
        ASSERT_TRUE(app) << error;
        SDL_Renderer* r = app->renderer();
        if (!*named) {
            EXPECT_TRUE(IsSoftware(r) || !IsCpuRasterisedGl()) << DriverOf(r);
            // The software renderer's window surface goes straight to the window system.
            EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
        } else if (DriverOf(r) != "opengl") {
            EXPECT_TRUE(IsSoftware(r)) << "no OpenGL here: the software renderer is the fallback";
        }
        app->Frame();
        auto picture = RenderSystem::CaptureScreen();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(IsRed(picture->GetPixel(135, 240)));
        app->Shutdown();
    }
}

TEST_F(WindowRendererTest, TheSoftwareRendererDrawsStraightIntoAWindowItsFrameFillsAndKeepsTheBars) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ScopedEnv driver("SDL_RENDER_DRIVER", "software");
    std::unique_ptr<Application> window = OpenWindow(270, 480);
    ASSERT_TRUE(window) << error;
    Application& app = *window;
    SDL_Renderer* r = app.renderer();
    ASSERT_TRUE(IsSoftware(r));
    SDL_Texture* boundWhileDrawing = nullptr;
    const int hook = FrameHooks::Add(FrameStage::Render, [&] { boundWhileDrawing = SDL_GetRenderTarget(r); }, 500);

    app.Frame();
    EXPECT_EQ(boundWhileDrawing, nullptr) << "the frame is the window's own surface";
    EXPECT_TRUE(IsRed(WindowPixel(r, 135, 240)));
    EXPECT_TRUE(IsBlue(WindowPixel(r, 10, 10)));
    auto direct = RenderSystem::CaptureScreen();  // read after present: the window keeps it
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->width(), 270);
    EXPECT_TRUE(IsRed(direct->GetPixel(135, 240)));

    // A wider window: the picture in the middle, bars in the sky's colour beside it.
    SDL_SetWindowSize(app.window(), 540, 480);
    for (int i = 0; i < 5; ++i) app.Frame();
    app.UpdateScreenSize();
    app.Frame();
    ASSERT_EQ(app.playArea().x, 135);
    EXPECT_NE(boundWhileDrawing, nullptr) << "bars: the frame is drawn off screen and placed";
    EXPECT_TRUE(IsRed(WindowPixel(r, 270, 240)));
    EXPECT_TRUE(IsBlue(WindowPixel(r, 140, 240)));
    EXPECT_TRUE(IsBlue(WindowPixel(r, 5, 240))) << "bar";
    auto placed = RenderSystem::CaptureScreen();
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->width(), 270);
    ASSERT_EQ(placed->height(), 480);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
            if (!(placed->GetPixel(x, y) == direct->GetPixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << "the same frame, drawn straight or placed between bars";

    // Back to a window the frame fills: straight into it again.
    SDL_SetWindowSize(app.window(), 270, 480);
    for (int i = 0; i < 5; ++i) app.Frame();
    app.UpdateScreenSize();
    app.Frame();
    EXPECT_EQ(boundWhileDrawing, nullptr);
    EXPECT_TRUE(IsRed(WindowPixel(r, 135, 240)));
    FrameHooks::Remove(hook);
    app.Shutdown();
}

// SDL's software renderer says it waits for vsync and does not: its frames are paced by the app.
TEST_F(WindowRendererTest, FramesOfASoftwareRenderedWindowComeAtTheTargetRate) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ScopedEnv vsync("SDL_RENDER_VSYNC", "0");  // nothing waits in present
    for (const char* named : {"", "software"}) {
        SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + named);
        ScopedEnv driver("SDL_RENDER_DRIVER", *named ? std::optional<std::string>(named) : std::nullopt);
        std::unique_ptr<Application> app = OpenWindow(270, 480);
        ASSERT_TRUE(app) << error;
        if (!IsSoftware(app->renderer())) GTEST_SKIP() << "a GPU's renderer: " << DriverOf(app->renderer());
        Time::SetTargetFrameRate(60);
        app->Frame();
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < 12; ++i) app->Frame();
        const double seconds = double(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        EXPECT_GE(seconds, 11 / 60.0) << "12 frames at 60 a second";
        app->Shutdown();
    }
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

// Which device folders show a GPU: without one the GL renderer is not even made to be asked.
TEST(GpuDeviceTest, OnlyADrmCardOrRenderNodeOrAnNvidiaDeviceIsAGpu) {
#if !defined(__linux__) || defined(__ANDROID__)
    GTEST_SKIP() << "read on desktop Linux only";
#endif
    struct Case {
        std::vector<const char*> files;
        bool hasGpu;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"dri/"}, false},
        {{"dri/by-path/"}, false},
        {{"nvidiactl", "nvidia-modeset"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
    };
    for (const Case& c : cases) {
        test::TempFolder devices{"gpu_devices"};
        std::string listed;
        for (const char* f : c.files) {
            listed += std::string(f) + " ";
            const std::filesystem::path p = devices.Path() / f;
            if (std::string(f).back() == '/') {
                std::filesystem::create_directories(p);
            } else {
                std::filesystem::create_directories(p.parent_path());
                std::ofstream(p).put('\n');
            }
        }
        EXPECT_EQ(HasNoGpuDevice(devices.Path()), !c.hasGpu) << "devices: " << listed;
    }
}

}  // namespace
}  // namespace hl
