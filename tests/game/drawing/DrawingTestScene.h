#pragma once
// A small game scene for the drawing tests: a main camera (540 x 960 pixels, orthographic size 5,
// so 96 pixels per unit and the screen's right edge at x = 2.8125), the game manager, the touch
// router and a line drawer using the real line template. Touches go through hl::Input, frames
// through hl::RunEngineFrame, so the real input path runs.
#include <gtest/gtest.h>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/drawing/InputManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/drawing/LineModifier.h"

namespace hl::drawing_test {

constexpr double kFrame = 1.0 / 60;
constexpr float kPixelsPerUnit = 96;
constexpr int kObstacleLayer = 9;

class DrawingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Screen::SetSize(540, 960);
        Physics2D::ResetSettings();
        GameSeams::Reset();
        _roundStartCount = 0;
        _stateDuringRoundStart = GameState::Ended;
        _manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        Json scene = Json::parse(R"({"name": "GameScene", "children": [
            {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Input", "components": [{"type": "InputManager"}]},
            {"name": "LineDrawer", "tag": "LineDrawer", "components": [{"type": "LineDrawer",
             "_mainCamera": {"ref": "cam"}, "_obstacleLayerMask": [9], "_lineWidth": 0.2,
             "_lineColor": "#804020", "_lineObject": {"prefab": "prefabs/line.json"}}]}]})");
        std::string error;
        GameObject* sceneTemplate = ContentLoader::BuildTemplate(scene, "test_scene.json", &error);
        ASSERT_TRUE(sceneTemplate) << error;
        GameObject* root = Instantiate(sceneTemplate);
        _drawer = root->GetComponentInChildren<LineDrawer>();
        _input = root->GetComponentInChildren<InputManager>();
        ASSERT_TRUE(_drawer && _input);
        _roundStarts = LineDrawer::OnDrawEndedStartRound.Subscribe([this] {
            _roundStartCount++;
            _stateDuringRoundStart = _manager->GameState();
        });
        Frame();
    }
    void TearDown() override {
        _roundStarts.Reset();
        ResetEngineState();
    }

    static Vec2 ToScreen(Vec2 world) {
        return {world.x * kPixelsPerUnit + 270, world.y * kPixelsPerUnit + 480};
    }
    static void Down(Vec2 world) { Input::QueueDown(1, ToScreen(world)); }
    static void Move(Vec2 world) { Input::QueueMove(1, ToScreen(world)); }
    static void Up(Vec2 world) { Input::QueueUp(1, ToScreen(world)); }
    static void Frame() { RunEngineFrame(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static std::uint64_t Steps() { return RoutineScheduler::Get().fixedSteps(); }
    // Whether the next frame of kFrame runs a physics step.
    static bool NextFrameRunsAStep() {
        return Time::fixedTime() + Time::fixedDeltaTime() <=
               Time::time() + kFrame * Time::timeScale() + 1e-7;
    }

    LineModifier* Line() const { return _drawer->CurrentDrawnLine(); }
    // The live line objects under the drawer.
    int LineObjectCount() const {
        int count = 0;
        for (Transform* child : _drawer->transform()->children())
            if (!child->gameObject()->IsDestroyed() &&
                child->gameObject()->GetComponent<LineModifier>())
                count++;
        return count;
    }
    LineModifier* ReleasedLine() const {
        for (Transform* child : _drawer->transform()->children())
            if (!child->gameObject()->IsDestroyed())
                if (auto* line = child->gameObject()->GetComponent<LineModifier>()) return line;
        return nullptr;
    }

    // Draws a stroke along x from `start` and lifts the finger after exactly `points` accepted
    // points (the frame of the lift still samples the finger once when it runs a step).
    void DrawAndLift(int points, Vec2 start = {-1.8f, 0}, float stepX = 0.004f) {
        Down(start);
        Frame();
        ASSERT_TRUE(Line()) << "no stroke began";
        Vec2 finger = start;
        for (int guard = 0; guard < 5000; ++guard) {
            ASSERT_TRUE(Line()) << "the stroke was removed";
            int drawn = Line()->PointsDrawn();
            bool step = NextFrameRunsAStep();
            if ((drawn == points && !step) || (drawn == points - 1 && step)) {
                Up(finger);
                Frame();
                return;
            }
            finger = finger + Vec2{stepX, 0};
            Move(finger);
            Frame();
        }
        FAIL() << "stroke never reached " << points << " points";
    }

    GameManager* _manager = nullptr;
    LineDrawer* _drawer = nullptr;
    InputManager* _input = nullptr;
    Subscription _roundStarts;
    int _roundStartCount = 0;
    GameState _stateDuringRoundStart = GameState::Ended;
};

}  // namespace hl::drawing_test
