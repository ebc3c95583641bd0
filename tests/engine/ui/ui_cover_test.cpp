// A UI graphic that replaces every pixel of the screen (a loading screen's backdrop) hides what
// lies under it: the world's screen cameras and the graphics drawn before it are left out. The
// frame must stay what drawing everything gives; a graphic that lets anything show through (a
// translucent colour, a fade, a pixel short, a turn, a fill, a transparent texel) hides nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestScreen.h"
#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"

namespace hl {
namespace {
using namespace uitest;

constexpr Color _constSky{0.1f, 0.1f, 0.3f, 1};
constexpr Color _constRed{1, 0, 0, 1};

Color Mix(Color under, Color over, float a) {
    return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a, under.b + (over.b - under.b) * a, 1};
}

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) <= 0.02f && std::fabs(a.g - b.g) <= 0.02f && std::fabs(a.b - b.b) <= 0.02f;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A picture of the screen's size, opaque green, but for one transparent texel if asked.
std::shared_ptr<Sprite> ScreenPicture(bool hasTransparentTexel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _screenWidth, _screenHeight, 32, Texture::storageFormat);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    if (hasTransparentTexel) {
        SDL_Rect texel{_screenWidth / 2, _screenHeight / 2, 1, 1};
        SDL_FillRect(s, &texel, SDL_MapRGBA(s->format, 0, 255, 0, 0));
    }
    return Sprite::Create(Texture::FromSurface(s));
}

class UiCoverTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(_screen) << _screen.failure();
        Screen::SetSize(_screenWidth, _screenHeight);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetBackgroundColor(_constSky);
        _canvas = MakeCanvas("Canvas");
    }
    // A panel over the whole screen (1080 x 1920 reference units at half size).
    Image* Cover(Color color, Vec2 size = {1080, 1920}) {
        return MakePanel("Cover", _canvas->transform(), {0, 0}, size, color)->GetComponent<Image>();
    }
    // The screen's centre pixel (or `at`, in screen pixels) after one frame.
    Color Frame(Vec2 at = {_screenWidth / 2.0f, _screenHeight / 2.0f}) {
        RunEngineFrame(1.0 / 60);
        auto picture = RenderSystem::CaptureScreen();
        return picture ? picture->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)) : Color{};
    }

    test::TestScreen _screen{_screenWidth, _screenHeight};
    Canvas* _canvas = nullptr;
};

TEST_F(UiCoverTest, WhatCoversTheScreenHidesTheWorldAndNothingElseDoes) {
    struct Case {
        const char* name;
        std::function<void(UiCoverTest&)> build;
        bool hides;
        Color expected;
        Vec2 at{_screenWidth / 2.0f, _screenHeight / 2.0f};
    };
    const std::vector<Case> cases = {
        {"an opaque colour", [](UiCoverTest& t) { t.Cover(_constRed); }, true, _constRed},
        {"a translucent colour", [](UiCoverTest& t) { t.Cover({1, 0, 0, 0.5f}); }, false,
         Mix(_constSky, _constRed, 0.5f)},
        {"an opaque colour faded by its canvas group",
         [](UiCoverTest& t) { t.Cover(_constRed)->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); },
         false, Mix(_constSky, _constRed, 0.5f)},
        {"a pixel short of the width", [](UiCoverTest& t) { t.Cover(_constRed, {1078, 1920}); }, false,
         _constSky, {0.5f, _screenHeight / 2.0f}},
        {"turned a little, over the corners",
         [](UiCoverTest& t) { t.Cover(_constRed, {1400, 2300})->transform()->SetLocalRotation(1); }, false,
         _constRed},
        {"a filled image, full",
         [](UiCoverTest& t) { t.Cover(_constRed)->SetType(ImageType::Filled); }, false, _constRed},
        {"an opaque picture", [](UiCoverTest& t) { t.Cover(Color::White())->SetSprite(ScreenPicture(false)); },
         true, {0, 1, 0, 1}},
        {"a picture with a transparent texel",
         [](UiCoverTest& t) { t.Cover(Color::White())->SetSprite(ScreenPicture(true)); }, false, _constSky,
         {_screenWidth / 2.0f, _screenHeight / 2.0f - 1}},  // its row counted from the bottom
        {"a translucent panel over an opaque one of a lower canvas",
         [](UiCoverTest& t) {
             t.Cover(_constRed);
             Canvas* upper = MakeCanvas("Upper", 5);
             MakePanel("Veil", upper->transform(), {0, 0}, {400, 400}, {1, 1, 1, 0.5f});
         },
         true, Mix(_constRed, Color::White(), 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineState();
        SetUp();
        c.build(*this);
        const Color got = Frame(c.at);
        EXPECT_EQ(RenderSystem::wereScreenCamerasHidden(), c.hides);
        EXPECT_TRUE(Near(got, c.expected)) << "got " << Describe(got) << ", expected " << Describe(c.expected);
    }
}

TEST_F(UiCoverTest, GraphicsBeforeTheCoverAreLeftOutAndThoseAfterItDrawn) {
    MakePanel("Under", _canvas->transform(), {0, 0}, {400, 400}, {0, 0, 1, 1});
    Cover(_constRed);
    MakePanel("Over", _canvas->transform(), {300, 0}, {200, 200}, {1, 1, 1, 1});
    EXPECT_TRUE(Near(Frame(), _constRed));
    EXPECT_TRUE(RenderSystem::wereScreenCamerasHidden());
    auto picture = RenderSystem::CaptureScreen();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->GetPixel(_screenWidth / 2 + 150, _screenHeight / 2), Color::White()));
}

TEST_F(UiCoverTest, ACameraDrawingIntoATextureStillDrawsUnderACover) {
    RenderTexture photo(32, 32);
    GameObject* o = GameObject::Create("Photo Camera");
    Camera* camera = o->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 1, 0, 1});
    camera->SetTargetTexture(&photo);
    Cover(_constRed);
    EXPECT_TRUE(Near(Frame(), _constRed));
    ASSERT_TRUE(RenderSystem::wereScreenCamerasHidden());
    auto pixels = Texture::ReadPixels(photo);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(Near(pixels->GetPixel(16, 16), {0, 1, 0, 1}));
    camera->SetTargetTexture(nullptr);
}

// Something between the world's draw and the UI's takes the cover away: the world is drawn after
// all, under the UI.
TEST_F(UiCoverTest, ACoverGoneBeforeTheUiDrawsLetsTheWorldShow) {
    Image* cover = Cover(_constRed);
    const int hook = FrameHooks::Add(FrameStage::Render, [cover] { cover->gameObject()->SetActive(false); },
                                     RenderSystem::_renderOrder + 1);
    const Color got = Frame();
    FrameHooks::Remove(hook);
    EXPECT_TRUE(Near(got, _constSky)) << "got " << Describe(got);
}

}  // namespace
}  // namespace hl
