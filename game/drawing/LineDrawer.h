#pragma once
// Owns the player's stroke: creates a line object when a stroke starts, adds the finger's
// position on every physics step (refusing positions inside obstacles), and when the finger
// lifts releases the line as a falling body, announces the start of play and sets the round
// Running. One line per level attempt: starting play switches touch off.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/assets/ContentCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Gradient.h"

namespace hl {

class BeeForceSpeedCalculator;
class Camera;
class LineModifier;

class LineDrawer : public Behaviour {
public:
    static void Reflect(TypeBuilder<LineDrawer>& t);

    // Play starts. The round is still Idle while listeners run; Running right after.
    static inline StaticEvent<> OnDrawEndedStartRound;

    static constexpr int _constMaxPointsToDraw = 750;

    // Destroys the current line object and forgets it.
    void DestroyLineAndSetToNull();

    // Diagnostic hook; writes nothing.
    void LOG(const std::string& message) {}

    LineModifier* CurrentDrawnLine() const { return _currentDrawnLine.Get(); }
    Vec2 LastFingerPosition() const { return _lastFingerPosition; }
    bool IsAbleToContinueDrawing() const { return _isAbleToContinueDrawing; }
    // Where a stroke may not go (tools that plan strokes ask the same question as the drawer).
    LayerMask ObstacleLayerMask() const { return _obstacleLayerMask; }
    float ObstacleTestRadius() const { return _lineWidth / _constObstacleRadiusDivisor; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Stroke start (InputManager::OnTouchStarted) and stroke end (OnTouchCanceled).
    void BeginLineDraw();
    void EndDrawLine();

    static constexpr float _constObstacleRadiusDivisor = 1.35f;
    static constexpr float _constObstacleCastDistance = 10.0f;
    static constexpr float _constResumeDistance = 0.2f;

    Ref<BeeForceSpeedCalculator> _beeForceSpeedCalculator;
    Ref<Camera> _mainCamera;
    LayerMask _obstacleLayerMask;
    Gradient _lineColor;
    Ref<GameObject> _lineObject;
    float _lineWidth = 0.2f;
    // Content-bound calls made when a valid line is finished (its sound).
    std::vector<ContentCall> _onDrawEnded;
    Vec2 _lastFingerPosition;
    bool _isAbleToContinueDrawing = false;
    Ref<LineModifier> _currentDrawnLine;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
