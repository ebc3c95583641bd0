// The UI drawn into pictures: a software render target headless, and a real window when a
// display is available (run under Xvfb). Checks button colours inside their rects, text pixels,
// fills, canvas-group fades and an image moved by a tween, caught mid-flight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "TestScreen.h"
#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace hl {
namespace {
using namespace uitest;
namespace fs = std::filesystem;

constexpr Color _constBackground{0.1f, 0.1f, 0.3f, 1};

bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// The test screen: a camera clearing to dark blue, a canvas with two buttons, a label, two fill
// bars and an image that a tween slides across.
struct UiPictureScene {
    Canvas* canvas = nullptr;
    Button* okButton = nullptr;
    Button* offButton = nullptr;
    Text* label = nullptr;
    Image* bar = nullptr;
    Image* dial = nullptr;
    RectTransform* mover = nullptr;
    CanvasGroup* faded = nullptr;

    static UiPictureScene Build() {
        UiPictureScene s;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetBackgroundColor(_constBackground);

        s.canvas = MakeCanvas("Canvas");
        Transform* root = s.canvas->transform();
        // Reference units; the screen shows them at half size (540 x 960 pixels).
        s.okButton = MakeButton("Ok", root, {-250, 600}, {400, 200}, {0.1f, 0.8f, 0.2f, 1});
        s.offButton = MakeButton("Off", root, {250, 600}, {400, 200}, {0.9f, 0.9f, 0.9f, 1});
        s.offButton->SetInteractable(false);
        s.label = MakeText("Caption", s.okButton->transform(), "Next", 80);
        s.label->SetFontStyle(FontStyle::Bold);

        s.bar =
            MakePanel("Bar", root, {0, 200}, {800, 80}, {1, 0.2f, 0.2f, 1})->GetComponent<Image>();
        s.bar->SetType(ImageType::Filled);
        s.bar->SetFillAmount(0.5f);
        s.dial =
            MakePanel("Dial", root, {0, -100}, {300, 300}, {1, 1, 0.2f, 1})->GetComponent<Image>();
        s.dial->SetType(ImageType::Filled);
        s.dial->SetFillMethod(FillMethod::Radial360);
        s.dial->SetFillAmount(0.25f);

        s.mover = MakePanel("Mover", root, {-400, -500}, {100, 100}, {1, 1, 1, 1});
        RectTransform* fadedPanel = MakePanel("Faded", root, {0, -800}, {400, 100}, {1, 1, 1, 1});
        s.faded = fadedPanel->gameObject()->AddComponent<CanvasGroup>();
        s.faded->SetAlpha(0.5f);
        return s;
    }

    // Screen pixel (origin bottom left) of a canvas point in reference units from the centre.
    static Color At(const Texture& picture, Vec2 reference) {
        Vec2 p{_screenWidth / 2.0f + reference.x * 0.5f, _screenHeight / 2.0f + reference.y * 0.5f};
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Checks one picture; returns what is wrong, one line per fault.
    std::string Check(const Texture& picture) const {
        std::string faults;
        auto expect = [&](const char* what, Vec2 at, Color want) {
            Color got = At(picture, at);
            if (!Near(got, want))
                faults += std::string(what) + ": got (" + std::to_string(got.r) + ", " +
                          std::to_string(got.g) + ", " + std::to_string(got.b) + ")\n";
        };
        expect("ok button corner", {-250 - 180, 600 - 80}, {0.1f, 0.8f, 0.2f, 1});
        expect("disabled button (dimmed by its tint, half alpha)", {250 + 180, 600 - 80},
               {0.1f + (0.9f * 0.78f - 0.1f) * 0.5f, 0.1f + (0.9f * 0.78f - 0.1f) * 0.5f,
                0.3f + (0.9f * 0.78f - 0.3f) * 0.5f, 1});
        expect("outside the buttons", {0, 600}, _constBackground);
        expect("bar, filled half", {-300, 200}, {1, 0.2f, 0.2f, 1});
        expect("bar, empty half", {300, 200}, _constBackground);
        expect("dial, first quarter clockwise from the bottom", {-70, -100 - 70}, {1, 1, 0.2f, 1});
        expect("dial, unfilled", {70, -100 + 70}, _constBackground);
        expect("faded panel", {0, -800}, {0.55f, 0.55f, 0.65f, 1});
        // The caption: white pixels inside the button, and none outside it.
        int bright = 0;
        for (int y = -60; y <= 60; y += 4)
            for (int x = -180; x <= 180; x += 4)
                if (At(picture, {-250.0f + x, 600.0f + y}).r > 0.9f) bright++;
        if (bright < 20) faults += "caption: only " + std::to_string(bright) + " text pixels\n";
        return faults;
    }
};

// Plays the scene: a tween slides the mover from x -400 to 400 in 1 s, linear; after 0.5 s it
// must be at 0.
std::string PlayAndCheck(const std::string& pictureName) {
    ResetEngineState();
    Screen::SetSize(_screenWidth, _screenHeight);
    UiPictureScene scene = UiPictureScene::Build();
    DOAnchorPosX(scene.mover, 400, 1)->SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) RunEngineFrame(1.0 / 60);
    auto picture = RenderSystem::CaptureScreen();
    if (!picture) return "no picture";
    test::TempFolder pictures("ui");
    picture->SavePNG((pictures / pictureName).string());
    std::string faults = scene.Check(*picture);
    if (!Near(UiPictureScene::At(*picture, {0, -500}), Color::White()))
        faults += "tween: mover not at its mid-flight place\n";
    if (!Near(UiPictureScene::At(*picture, {-400, -500}), _constBackground))
        faults += "tween: mover still at its start\n";
    int rebuilds = scene.label->rebuildCount();
    scene.label->SetColor({1, 1, 1, 0.5f});
    RunEngineFrame(1.0 / 60);
    if (scene.label->rebuildCount() != rebuilds) faults += "text: rebuilt for a colour change\n";
    scene.label->SetText("Home");
    RunEngineFrame(1.0 / 60);
    if (scene.label->rebuildCount() != rebuilds + 1) faults += "text: not rebuilt for new text\n";
    Tweens::KillAll();
    ResetEngineState();
    return faults;
}

TEST(UiRenderTest, SoftwareTargetShowsButtonsTextFillsAndATweenMidFlight) {
    test::TestScreen screen(_screenWidth, _screenHeight, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(screen) << screen.failure();
    EXPECT_EQ(PlayAndCheck("ui_software.png"), "");
}

TEST(UiRenderTest, PressedButtonLooksPressed) {
    test::TestScreen screen(_screenWidth, _screenHeight, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(screen) << screen.failure();
    UiPictureScene scene = UiPictureScene::Build();
    scene.okButton->SetTransition(ButtonTransition::Scale);
    scene.okButton->SetPressedScale(0.5f);
    Input::QueueDown(1, {270 - 125, 480 + 300});
    RunEngineFrame(1.0 / 60);
    auto picture = RenderSystem::CaptureScreen();
    ASSERT_TRUE(picture);
    // Drawn at half size about its centre: the corner is background, the centre still green.
    EXPECT_TRUE(Near(UiPictureScene::At(*picture, {-250 - 180, 600 - 80}), _constBackground));
    EXPECT_TRUE(Near(UiPictureScene::At(*picture, {-250 - 90, 600 - 40}), {0.1f, 0.8f, 0.2f, 1}));
    Input::QueueUp(1, {270 - 125, 480 + 300});
    RunEngineFrame(1.0 / 60);
}

// The same screen in a real window (run the tests under Xvfb to get one).
TEST(UiWindowTest, SameScreenInARealWindow) {
    test::TestScreen screen(_screenWidth, _screenHeight, test::TestScreen::HiddenWindow{});
    if (!screen.hasDisplay()) GTEST_SKIP() << screen.failure();
    ASSERT_TRUE(screen) << screen.failure();
    EXPECT_EQ(PlayAndCheck("ui_window.png"), "");
}

}  // namespace
}  // namespace hl
