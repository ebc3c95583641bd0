/*
 * Turns touch events and physics steps into a line object and starts the round with it. A stroke
 * start instantiates the template, FixedUpdate samples the finger and appends points while no
 * obstacle is in the way, and the stroke end either discards the line or releases it.
 * _currentDrawnLine ties these steps together: while it is empty, no point is added and a lifted
 * finger starts nothing.
 */
#include "game/drawing/LineDrawer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameManager.h"
#include "game/drawing/InputManager.h"
#include "game/drawing/LineModifier.h"
#include "game/level/BeeForceSpeedCalculator.h"

namespace hl {

namespace {
std::string ToText(Vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}
}  // namespace

void LineDrawer::Reflect(TypeBuilder<LineDrawer>& t) {
    t.Field("_beeForceSpeedCalculator", &LineDrawer::_beeForceSpeedCalculator)
        .Field("_mainCamera", &LineDrawer::_mainCamera)
        .Field("_obstacleLayerMask", &LineDrawer::_obstacleLayerMask)
        .Field("_lineColor", &LineDrawer::_lineColor)
        .Field("_lineObject", &LineDrawer::_lineObject)
        .Field("_lineWidth", &LineDrawer::_lineWidth)
        .Field("onDrawEnded", &LineDrawer::_onDrawEnded);
}

void LineDrawer::Awake() {
    // Every load of the game scene starts a new round.
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameState(GameState::Idle);
        LOG(ToString(manager->GameState()));
    }
    _subscriptions.Add(InputManager::OnTouchStarted, [this] { BeginLineDraw(); });
    _subscriptions.Add(InputManager::OnTouchCanceled, [this] { EndDrawLine(); });
}

void LineDrawer::OnDestroy() {
    // The events are static and the handlers capture this, so they must not stay subscribed once
    // the component is gone.
    _subscriptions.Clear();
}

void LineDrawer::BeginLineDraw() {
    _isAbleToContinueDrawing = true;
    if (!_lineObject) {
        Log::Error("LineDrawer: no line template set");
        return;
    }
    GameObject* line = Instantiate(_lineObject.Get(), transform(), false);
    LineModifier* modifier = line->GetComponent<LineModifier>();
    if (!modifier) {
        Log::Error("LineDrawer: the line template has no LineModifier");
        Destroy(line);
        return;
    }
    // Set only after the LineModifier has been found, so the other methods do not meet a line
    // without one.
    _currentDrawnLine = modifier;
    LOG("BeginLineDraw, drawnLine position: " + ToText(line->transform()->position()));
    // Drawn lines neither fall nor get pushed until they are released.
    if (Rigidbody2D* body = modifier->Rigidbody()) body->SetIsKinematic(true);
    if (LineRenderer* renderer = modifier->LineRenderer()) renderer->SetColorGradient(_lineColor);
    // Must come before the first point, because AddPoint gives each circle collider the radius set
    // here.
    modifier->SetLineWidth(_lineWidth);
}

void LineDrawer::FixedUpdate() {
    LineModifier* line = _currentDrawnLine.Get();
    if (!line || Input::touchCount() == 0 || !_mainCamera) return;
    Vec2 screen = Input::GetTouch(0).position;
    Vec2 point = _mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();

    // With a zero direction the cast tests a circle on the spot. The default width of 0.2 gives a
    // radius of 0.2 / 1.35 = 0.148, a little more than the line's half width of 0.1.
    RaycastHit2D hit =
        Physics2D::CircleCast(point, _lineWidth / _constObstacleRadiusDivisor, Vec2{0, 0},
                              _constObstacleCastDistance, _obstacleLayerMask);
    if (hit) {
        _isAbleToContinueDrawing = false;
        return;
    }
    if (!_isAbleToContinueDrawing) {
        // After an obstacle the stroke goes on only from where it stopped.
        if (Vec2::Distance(point, _lastFingerPosition) < _constResumeDistance)
            _isAbleToContinueDrawing = true;
        else
            return;
    }
    // Reached only for accepted points, so an obstacle leaves this at the end of the line. If that
    // end is (1, 0), a finger at (1.15, 0) resumes the stroke and one at (1.3, 0) does not.
    _lastFingerPosition = point;
    line->AddPoint(point);
    // Point 750 is still allowed; point 751 destroys the whole line, and the rest of the touch
    // draws nothing.
    if (line->PointsDrawn() > _constMaxPointsToDraw) DestroyLineAndSetToNull();
}

void LineDrawer::EndDrawLine() {
    _isAbleToContinueDrawing = false;
    LineModifier* line = _currentDrawnLine.Get();
    if (!line) return;
    // One point makes no segment. Returning here leaves the start event unraised, so touch stays
    // on and the player can draw again.
    if (line->PointsDrawn() < 2) {
        DestroyLineAndSetToNull();
        return;
    }
    line->SetDefaultPosition(line->transform()->position().xy());
    line->StartRoutine(line->TurnOffThenOnCollider());
    if (BeeForceSpeedCalculator* calculator = _beeForceSpeedCalculator.Get())
        calculator->CalculateBeesForceSpeed(_constMaxPointsToDraw, line);
    // Forgotten before the announcements, so later physics steps add no points to the released
    // line and DestroyLineAndSetToNull can no longer destroy it.
    _currentDrawnLine.Reset();
    InvokeContentCalls(_onDrawEnded, gameObject());
    OnDrawEndedStartRound.Raise();
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameState(GameState::Running);
        LOG(std::string("EndDrawLine, GameState ") + ToString(manager->GameState()));
    }
}

void LineDrawer::DestroyLineAndSetToNull() {
    if (LineModifier* line = _currentDrawnLine.Get()) Destroy(line->gameObject());
    _currentDrawnLine.Reset();
}

HL_REGISTER_COMPONENT(LineDrawer);

}  // namespace hl
