// Canvas scaling, rect layout, raycasts, buttons, canvas groups, input fields, fitters and grids,
// without a renderer.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ProportionFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiRaycaster.h"

namespace hl {
namespace {
using namespace uitest;

// Panels are placed in canvas units, by default from the centre of their parent, while taps,
// raycasts and screen corners are in pixels from the bottom left. The canvas is laid out for 1080
// x 1920 and shown on 540 x 960, so one unit is half a pixel and the centre is pixel (270, 480).
// Expected values below follow from that factor.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        EventSystem::Reset();
        Screen::SetSize(_screenWidth, _screenHeight);
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        // Tweens are stopped first, before the state of the engine they run in is cleared.
        Tweens::KillAll();
        EventSystem::Reset();
        ResetEngineState();
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiTest, CanvasScaleBlendsWidthAndHeightRatios) {
    struct Case {
        int w, h;
        float scale;
    };
    // Scale is the square root of (w / 1080) * (h / 1920). For 1080 x 3840 that is sqrt(1 * 2),
    // about 1.414; for 1920 x 1080 the ratios 1.778 and 0.5625 cancel out to 1.
    const Case cases[] = {
        {1080, 1920, 1.0f},
        {540, 960, 0.5f},
        {2160, 3840, 2.0f},
        {1080, 3840, std::sqrt(2.0f)},  // taller phone: the geometric mean of 1 and 2
        {1920, 1080, std::sqrt((1920.0f / 1080) * (1080.0f / 1920))},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        // Size in units times scale must give back the pixels, so the canvas always spans the
        // screen: at 1080 x 3840 it is about 764 units wide, and 764 * 1.414 is 1080.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.w, 1e-2);
    }
}

TEST_F(UiTest, RectsFollowAnchorsPivotScaleAndRotation) {
    // A bar stretched along the top, 100 units high, pivot at its top.
    RectTransform* bar = MakePanel("Bar", canvas->transform(), {0, -20}, {-40, 100});
    // With the anchors at both ends of the top edge, the width is the parent's plus the size
    // delta: 1080 - 40 = 1040 units, from 20 to 1060, or pixels 10 to 530. The height is not
    // stretched and stays 100 units, or 50 pixels.
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    // Corners run from the bottom left (0) to the top right (2), with the top left at 3.
    auto c = bar->ScreenCorners();
    EXPECT_NEAR(c[0].x, 10, 1e-3);  // 20 units in from the left, scale 0.5
    EXPECT_NEAR(c[2].x, 530, 1e-3);
    EXPECT_NEAR(c[2].y, 950, 1e-3);  // 20 units below the top
    EXPECT_NEAR(c[0].y, 900, 1e-3);

    // A child in the bar's right end, scaled about its own pivot.
    RectTransform* icon = MakePanel("Icon", bar->transform(), {-50, 0}, {100, 100});
    icon->SetAnchors({1, 0.5f});
    icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto ic = icon->ScreenCorners();
    // The 50 unit offset is measured in the bar's space, which the icon's own scale does not
    // touch, so the centre is 25 pixels in from the bar's right end at 530. Only the size shrinks:
    // 100 * 0.5 * 0.5 = 25 pixels.
    EXPECT_NEAR((ic[0].x + ic[2].x) / 2, 530 - 25, 1e-3);
    EXPECT_NEAR(ic[2].x - ic[0].x, 25, 1e-3);

    icon->transform()->SetLocalScale({1, 1, 1});
    icon->transform()->SetLocalRotation(90);
    auto rc = icon->ScreenCorners();
    // At full scale the icon is 50 pixels wide. A quarter turn counterclockwise takes the corner
    // at (-25, -25) from the pivot to (25, -25), hence x = 505 + 25.
    EXPECT_NEAR(rc[0].x, 530 - 25 + 25, 1e-3);  // bottom-left corner swung to the right
    // No layer is set in this test; 5 is what the panel was made with.
    EXPECT_EQ(icon->gameObject()->layer(), 5);
}

TEST_F(UiTest, RaycastReturnsEveryHitTopmostFirstWithLayers) {
    Canvas* top = MakeCanvas("Top", 10);
    RectTransform* back = MakePanel("Back", canvas->transform(), {0, 0}, {800, 800});
    RectTransform* front = MakePanel("Front", back->transform(), {0, 0}, {200, 200});
    MakePanel("Overlay", top->transform(), {0, 0}, {100, 100});
    RectTransform* hidden = MakePanel("Hidden", canvas->transform(), {0, 0}, {900, 900});
    hidden->gameObject()->SetActive(false);
    // Hidden and Ghost are larger than Back and cover both points probed below, so either would
    // add a hit if an inactive object or a graphic that is no raycast target were counted.
    RectTransform* ghost = MakePanel("Ghost", canvas->transform(), {0, 0}, {900, 900});
    ghost->GetComponent<Image>()->SetRaycastTarget(false);
    front->gameObject()->SetLayer(7);

    auto hits = UiRaycaster::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Overlay");  // higher sorting order
    EXPECT_EQ(hits[1].gameObject->name(), "Front");    // drawn after its parent
    EXPECT_EQ(hits[2].gameObject->name(), "Back");
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[1].layer, 7);

    // Back spans 400 pixels, x from 70 to 470, and Front only 220 to 320, so x = 420 meets Back
    // alone.
    auto edge = UiRaycaster::RaycastAll({270 + 150, 480});  // inside Back only
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].gameObject->name(), "Back");
    EXPECT_TRUE(UiRaycaster::RaycastAll({5, 5}).empty());

    // The group also covers Front, a child of Back, so both drop out and only Overlay on the other
    // canvas is left.
    back->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(UiRaycaster::RaycastAll({270, 480}).size(), 1u);
}

TEST_F(UiTest, ButtonClicksOnReleaseOverItAndListenersCanBeReplaced) {
    Button* button = MakeButton("Ok", canvas->transform(), {0, 0}, {400, 200});
    int first = 0, second = 0;
    auto id = button->onClick().AddListener([&] { first++; });
    Tap({270, 480});
    EXPECT_EQ(first, 1);

    // Pressed look while held; sliding off and lifting does not click.
    Input::QueueDown(1, {270, 480});
    RunEngineFrame(1.0 / 60);
    EXPECT_TRUE(button->IsPressed());
    button->RefreshLook();
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->pressedColor());
    // The button covers x 170 to 370 and y 430 to 530, so (20, 20) is well outside. Leaving it
    // ends the pressed state while the finger is still down.
    Input::QueueMove(1, {20, 20});
    RunEngineFrame(1.0 / 60);
    EXPECT_FALSE(button->IsPressed());
    Input::QueueUp(1, {20, 20});
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(first, 1);

    button->onClick().RemoveListener(id);
    button->onClick().AddListener([&] { second++; });
    Tap({270, 480});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([&] { first += 10; });
    button->onClick().AddListener([&] { second += 10; });
    Tap({270, 480});
    // Each counter stood at 1 and gains exactly 10. A listener that survived the removal would
    // make second 12.
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 11);

    // A copy made by Instantiate starts without the listeners.
    GameObject* copy = Instantiate(button->gameObject(), canvas->transform());
    // The source holds two listeners at this point, so 0 shows that none came along.
    EXPECT_EQ(copy->GetComponent<Button>()->onClick().ListenerCount(), 0u);
}

TEST_F(UiTest, InteractableAndCanvasGroupsBlockClicks) {
    Button* behind = MakeButton("Behind", canvas->transform(), {0, 0}, {400, 200});
    // Made after Behind with the same rect, so it is drawn over it and is the first to meet the
    // tap.
    Button* button = MakeButton("Ok", canvas->transform(), {0, 0}, {400, 200});
    int clicks = 0, behindClicks = 0;
    button->onClick().AddListener([&] { clicks++; });
    behind->onClick().AddListener([&] { behindClicks++; });

    button->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behindClicks, 0);  // the top button still catches the touch
    button->SetInteractable(true);

    // The group sits on the canvas and switches off the buttons below it, although the button's
    // own flag is on again. A click needs both flags.
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
    RectTransform* box = MakePanel("Review", canvas->transform(), {0, 0}, {800, 150});
    InputField* field = box->gameObject()->AddComponent<InputField>();
    Text* shown = MakeText("Text", box->transform(), "", 40);
    Text* placeholder = MakeText("Placeholder", box->transform(), "Write here", 40);
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    // The limit counts characters, not bytes: "héllo" is five characters but six bytes in UTF-8.
    // The two queued pieces hold six characters together, so the "!" is cut off.
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });

    // Queued before the tap that gives focus; the exact text expected below shows that none of it
    // reaches the field.
    EventSystem::QueueText("ignored");  // not focused yet
    Tap({270, 480});
    EXPECT_TRUE(field->isFocused());
    EventSystem::QueueText("hé");
    EventSystem::QueueText("llo!");
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(shown->text(), "héllo");
    EXPECT_FALSE(placeholder->enabled());
    EventSystem::QueueKey(UiKey::Backspace);
    RunEngineFrame(1.0 / 60);
    EXPECT_EQ(field->text(), "héll");
    Tap({20, 20});  // a tap elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    // Exactly one entry: the end of the edit is reported once, with the final text, and not for
    // each key.
    EXPECT_EQ(ends, (std::vector<std::string>{"héll"}));
    EXPECT_EQ(changes.back(), "héll");
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(UiTest, ProportionFitterAndGridLayout) {
    RectTransform* frame = MakePanel("Frame", canvas->transform(), {0, 0}, {1000, 1000});
    RectTransform* photo = MakePanel("Photo", frame->transform(), {0, 0}, {10, 10});
    auto* fitter = photo->gameObject()->AddComponent<ProportionFitter>();
    fitter->SetAspectMode(AspectMode::FitInParent);
    fitter->SetAspectRatio(0.5f);
    fitter->Apply();
    // The ratio is width over height. In a 1000 x 1000 parent the largest rect of ratio 0.5 is 500
    // x 1000.
    EXPECT_NEAR(photo->rect().width, 500, 1e-3);
    EXPECT_NEAR(photo->rect().height, 1000, 1e-3);
    fitter->SetAspectMode(AspectMode::WidthControlsHeight);
    // With both anchors at one point the size delta is the size itself, so the width is 300 and
    // the height becomes 300 / 0.5 = 600, whatever the 10 says.
    photo->SetAnchors({0.5f, 0.5f});
    photo->SetSizeDelta({300, 10});
    fitter->Apply();
    EXPECT_NEAR(photo->rect().height, 600, 1e-3);

    // Level buttons: 3 columns of 200 x 150 cells, 20 apart, padded 50 from the top-left.
    RectTransform* list = MakePanel("Levels", canvas->transform(), {0, 0}, {1000, 1000});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 150});
    grid->SetSpacing({20, 20});
    grid->SetPadding({50, 0, 50, 0});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakePanel("Level", list->transform(), {}, {1, 1}));
    // Applied by hand, since no frame runs in this test.
    grid->Apply();
    // The rect's top-left is (-500, 500) in its own space; cell 4 is row 1, column 1.
    Affine2D m = list->ScreenMatrix();
    auto c4 = cells[4]->ScreenCorners();
    // One column step is 200 + 20 = 220 and one row step 150 + 20 = 170, so the corner is (-270,
    // 280) in the list, or pixel (135, 620).
    Vec2 expectedTopLeft = m.Apply({-500 + 50 + 220, 500 - 50 - 170});
    EXPECT_NEAR(c4[3].x, expectedTopLeft.x, 1e-3);
    EXPECT_NEAR(c4[3].y, expectedTopLeft.y, 1e-3);
    // The cell was made 1 x 1; the grid overrides its size. This is in canvas units, unlike the
    // corners above.
    EXPECT_NEAR(cells[4]->rect().width, 200, 1e-3);
    EXPECT_EQ(grid->ColumnCount(5), 3);
}

}  // namespace
}  // namespace hl
