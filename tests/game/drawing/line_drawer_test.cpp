// The line drawer through the real input path: stroke lengths, obstacles, release and the start
// of play.
#include "tests/game/drawing/DrawingTestScene.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/drawing/RestrictedAreaManager.h"
#include "game/level/SpawnerManager.h"

namespace hl::drawing_test {
namespace {

using LineDrawerTest = DrawingSceneTest;

// Draws strokes with queued finger events and stepped frames, then checks which strokes survive,
// when points are accepted and when the round starts. A touch takes effect in a later frame, so
// the tests queue it, run frames and then look at the drawer, its child line objects and the
// round-start counter kept by the fixture. A valid release ends the drawer's hold on the line,
// raises the start event and blocks further touches, which is why a test needing a second valid
// stroke must rebuild the scene first. Obstacles and interface panels are built by the two helpers
// here.
GameObject* MakeObstacle(const std::string& name, Vec2 center, Vec2 size,
                         Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform()->SetParent(parent, false);
    // The scene's obstacle mask lists layer 9 alone, so on another layer the drawer would not
    // treat this box as an obstacle.
    o->SetLayer(kObstacleLayer);
    o->transform()->SetPosition(Vec3(center));
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

TEST_F(LineDrawerTest, TapAndLiftRemovesTheLineAndPlayDoesNotStart) {
    // One accepted point is below the shortest valid stroke of two. The line is dropped, and
    // because touch stays permitted the second stroke below works in the same scene.
    DrawAndLift(1);
    Frame();
    EXPECT_EQ(Line(), nullptr);
    EXPECT_EQ(LineObjectCount(), 0);
    EXPECT_EQ(_roundStartCount, 0);
    EXPECT_EQ(_manager->GameState(), GameState::Idle);
    EXPECT_TRUE(_input->IsTouchPermitted());

    DrawAndLift(2);  // the player may draw again
    EXPECT_EQ(_roundStartCount, 1);
}

TEST_F(LineDrawerTest, ValidStrokeLengthsReleaseTheLineAndStartPlay) {
    // These are both ends of the accepted range: one point is removed in the test above, and a
    // 751st step removes the line in the test below.
    for (int points : {2, 750}) {
        SCOPED_TRACE(points);
        // A valid stroke blocks touch and starts play, so the second length needs a new scene.
        // TearDown comes first to drop the old subscription, and SetUp sets the counter back to 0,
        // so one start is expected on both passes.
        TearDown();
        SetUp();
        DrawAndLift(points);
        // The drawer no longer has a current line after release, so the line is looked up among
        // the drawer's children.
        LineModifier* line = ReleasedLine();
        ASSERT_TRUE(line);
        EXPECT_EQ(Line(), nullptr);
        EXPECT_EQ(line->PointsDrawn(), points);
        EXPECT_EQ(line->EdgeCollider()->pointCount(), points);
        EXPECT_EQ(static_cast<int>(line->gameObject()->GetComponents<CircleCollider2D>().size()),
                  points);
        EXPECT_FALSE(line->Rigidbody()->isKinematic());
        EXPECT_EQ(_roundStartCount, 1);
        EXPECT_EQ(_stateDuringRoundStart, GameState::Idle);  // listeners run before Running
        EXPECT_EQ(_manager->GameState(), GameState::Running);
        EXPECT_EQ(line->DefaultPosition(), Vec2(0, 0));
    }
}

TEST_F(LineDrawerTest, HeldFingerAddsAPointEveryStepAndTheLineGoesAtStep751) {
    Down({0.5f, 0.5f});
    Frame();
    ASSERT_TRUE(Line());
    EXPECT_EQ(Line()->gameObject()->CompareTag("Line"), true);
    EXPECT_EQ(Line()->transform()->parent(), _drawer->transform());
    EXPECT_TRUE(Line()->Rigidbody()->isKinematic());
    // Points are counted against physics steps, not frames, because a frame may run without a
    // step. The count starts here, when the line exists but has no points yet.
    std::uint64_t first = Steps();
    while (Steps() - first < 750) {
        Frame();
        ASSERT_TRUE(Line());
        EXPECT_EQ(Line()->PointsDrawn(), static_cast<int>(Steps() - first));
    }
    while (Steps() - first < 751) Frame();
    // With 750 points the line was still there; the next step goes past the limit and removes it
    // although the finger is still down.
    EXPECT_EQ(Line(), nullptr);
    EXPECT_EQ(LineObjectCount(), 0);

    Up({0.5f, 0.5f});
    Frames(3);
    EXPECT_EQ(_roundStartCount, 0);
    EXPECT_EQ(_manager->GameState(), GameState::Idle);

    DrawAndLift(5);  // lifting and touching again draws a new line
    EXPECT_EQ(_roundStartCount, 1);
    EXPECT_EQ(ReleasedLine()->PointsDrawn(), 5);
}

TEST_F(LineDrawerTest, ObstaclePausesTheStrokeUntilTheFingerReturnsWithinPointTwo) {
    MakeObstacle("Wall", {0, 0}, {1, 4});  // x in [-0.5, 0.5]
    Down({-2, 0});
    Frame();
    Vec2 finger{-2, 0};
    // 80 moves of 0.05 carry the finger 4 units, from x = -2 to x = 2, clear of the far side of
    // the wall.
    for (int i = 0; i < 80; ++i) {  // across the wall to x = 2
        finger = finger + Vec2{0.05f, 0};
        Move(finger);
        Frame();
    }
    ASSERT_TRUE(Line());
    // The scene's line width of 0.2 gives a radius of about 0.148, so accepted points must stay
    // left of about -0.648, not merely left of the wall face at -0.5.
    const float radius = 0.2f / 1.35f;
    for (Vec2 p : Line()->ListOfPoints()) EXPECT_LT(p.x, -0.5f - radius + 1e-4f);
    EXPECT_FALSE(_drawer->IsAbleToContinueDrawing());
    // This is the last accepted point, not the finger's present place at x = 2. The distance for
    // resuming is measured from it.
    Vec2 last = _drawer->LastFingerPosition();
    EXPECT_EQ(Line()->ListOfPoints().back(), last);

    int paused = Line()->PointsDrawn();
    Move(last + Vec2{-0.25f, 0});  // free, but too far from the last point
    Frames(6);
    EXPECT_EQ(Line()->PointsDrawn(), paused);
    Move(last + Vec2{-0.15f, 0});  // back within 0.2: drawing goes on
    Frames(6);
    EXPECT_GT(Line()->PointsDrawn(), paused);
    EXPECT_TRUE(_drawer->IsAbleToContinueDrawing());
    Up(last + Vec2{-0.15f, 0});
    Frame();
    EXPECT_EQ(_roundStartCount, 1);
}

TEST_F(LineDrawerTest, StrokeStartingInTheRestrictedAreaWaitsForTheOriginAndTheAreaGoesAtPlay) {
    GameObject* areas = GameObject::Create("Areas");
    areas->AddComponent<RestrictedAreaManager>();
    GameObject* level = GameObject::Create("S_Level1");
    GameObject* first = MakeObstacle("Area A", {1.5f, 1.5f}, {1, 1}, level->transform());
    first->SetTag("Restricted Area");
    GameObject* second = MakeObstacle("Area B", {-1.5f, -3}, {1, 1}, level->transform());
    second->SetTag("Restricted Area");
    // Raised by hand in place of a real level spawn. The area manager must exist by now to receive
    // it.
    SpawnerManager::OnLevelSpawned.Raise(level->transform());

    // The finger lands in the middle of Area A, which covers 1 to 2 on both axes. A line object is
    // created, but it gets no points while the finger is inside.
    Down({1.5f, 1.5f});
    Frames(5);
    ASSERT_TRUE(Line());
    EXPECT_EQ(Line()->PointsDrawn(), 0);
    Move({2.5f, 2.5f});  // outside, but far from (0, 0), the last accepted point of the scene
    Frames(5);
    EXPECT_EQ(Line()->PointsDrawn(), 0);
    // 0.1 from the origin is within the 0.2 limit, while (2.5, 2.5) was about 3.5 away.
    Move({0.1f, 0});
    Frames(5);
    EXPECT_GE(Line()->PointsDrawn(), 2);
    Up({0.1f, 0});
    Frame();
    ASSERT_EQ(_roundStartCount, 1);
    // Both areas carry the tag, but just the first child of the level is switched off.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(LineDrawerTest, ReleaseTurnsTheEdgeOffForPointTwoRealSeconds) {
    DrawAndLift(40);
    LineModifier* line = ReleasedLine();
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->Rigidbody()->isKinematic());
    EXPECT_FLOAT_EQ(line->Rigidbody()->gravityScale(), 0.01f);
    EXPECT_FALSE(line->EdgeCollider()->enabled());
    // Slowed game time must not stretch the wait.
    Time::SetTimeScale(0.5f);
    double released = Time::unscaledTime();
    // The bound is 0.2 - 0.025 = 0.175 s, so the loop runs 11 frames and last checks at about
    // 0.183 s, short of the end. Two more frames reach about 0.217 s. At half speed that is
    // roughly 0.108 s of game time, so a wait on scaled time would fail the checks after the loop.
    while (Time::unscaledTime() - released < 0.2 - 1.5 * kFrame) {
        Frame();
        EXPECT_FALSE(line->EdgeCollider()->enabled());
        EXPECT_FLOAT_EQ(line->Rigidbody()->gravityScale(), 0.01f);
    }
    Frames(2);
    EXPECT_TRUE(line->EdgeCollider()->enabled());
    EXPECT_FLOAT_EQ(line->Rigidbody()->gravityScale(), 1.0f);
}

TEST_F(LineDrawerTest, FurtherTouchesDoNothingAfterAValidLine) {
    DrawAndLift(10);
    ASSERT_EQ(LineObjectCount(), 1);
    EXPECT_FALSE(_input->IsTouchPermitted());
    Down({0, 1});
    Frames(3);
    EXPECT_EQ(Line(), nullptr);
    Move({0.5f, 1});
    Frames(3);
    Up({0.5f, 1});
    Frames(3);
    EXPECT_EQ(LineObjectCount(), 1);
    EXPECT_EQ(_roundStartCount, 1);
}

TEST_F(LineDrawerTest, WonOrLostRoundSwitchesTouchOff) {
    GameManager::OnGameLostDetected.Raise();
    EXPECT_FALSE(_input->IsTouchPermitted());
    // Touch is switched on again so that the won event has something to switch off; otherwise the
    // lost event alone would satisfy the last check.
    _input->EnableTouchControls();
    GameManager::OnGameWonDetected.Raise();
    EXPECT_FALSE(_input->IsTouchPermitted());
}

// A screen-wide UI picture on the given layer.
GameObject* MakeUiPanel(int layer) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetLayer(RectTransform::_constUiLayer);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    auto* rect = panel->AddComponent<RectTransform>();
    panel->SetLayer(layer);  // after the RectTransform, which moves layer-0 objects to layer 5
    // Anchors at opposite corners with no extra size stretch the panel over its parent, so any
    // tested screen point lies on it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Image>();
    // Callers get the canvas, not the panel, so hiding or destroying it takes the panel along.
    return canvas;
}

TEST_F(LineDrawerTest, TouchOverTheUserInterfaceStartsNoStroke) {
    GameObject* canvas = MakeUiPanel(RectTransform::_constUiLayer);
    Frame();
    // Confirms that the panel really covers the point, so the missing stroke below can't have
    // another cause.
    ASSERT_TRUE(InputManager::IsTouchOverUserInterface(ToScreen({0, 0})));
    Down({0, 0});
    Frames(3);
    EXPECT_EQ(Line(), nullptr);
    Up({0, 0});
    Frames(2);  // the end of touch finds no line
    EXPECT_EQ(LineObjectCount(), 0);
    EXPECT_EQ(_roundStartCount, 0);

    canvas->SetActive(false);
    Frame();
    DrawAndLift(3);  // the same place is free once the panel is gone
    EXPECT_EQ(_roundStartCount, 1);
}

TEST_F(LineDrawerTest, OnlyElementsWhoseLayerHasTheUserInterfaceBitsBlock) {
    struct Case {
        int layer;
        bool isOverUserInterface;
    };
    // A layer blocks when it contains both bits of 5 (binary 101): 7 is 111 and 13 is 1101, while
    // 1 and 4 have one of the two bits each.
    const Case cases[] = {{0, false}, {1, false}, {4, false}, {5, true}, {7, true}, {13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        GameObject* canvas = MakeUiPanel(c.layer);
        Frame();
        EXPECT_EQ(InputManager::IsTouchOverUserInterface(ToScreen({0.5f, 0.5f})),
                  c.isOverUserInterface);
        // The frame after Destroy lets the panel go before the next one is built; a leftover
        // blocking panel would spoil a later case that expects false.
        Destroy(canvas);
        Frame();
    }
    EXPECT_FALSE(InputManager::IsTouchOverUserInterface(ToScreen({0.5f, 0.5f})));
}

}  // namespace
}  // namespace hl::drawing_test
