#pragma once
// The drawn line itself: stores its points, builds the rendered strip and its colliders (a circle
// per point and one edge along all of them), hands the body to physics on release, keeps the
// line on screen and takes the pushes of attackers.
//
// The points are local to the line object; the drawer creates the line at the world origin, so
// they are also the finger's world positions.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class EdgeCollider2D;
class Gradient;
class LineRenderer;
class Rigidbody2D;

class LineModifier : public Behaviour {
public:
    static void Reflect(TypeBuilder<LineModifier>& t);

    // Number of points added so far.
    int pointsDrawn = 0;
    int PointsDrawn() const { return pointsDrawn; }
    int PointsCount() const { return pointsDrawn; }

    Vec2 DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(Vec2 position) { _defaultPosition = position; }

    void AddPoint(Vec2 newPoint);
    void SetLineWidth(float width);
    // Release: the body falls, first almost weightless and touching the world only with its
    // per-point circles, then after 0.2 s of real time with its edge and full gravity.
    Routine TurnOffThenOnCollider();

    // An impulse of relativeForce * forceSpeed in the body's own frame.
    void AddRelativeForceToLine(Vec2 relativeForce, float forceSpeed);
    // An impulse of 0.2 along the line's up direction at a world position.
    void AddForceAtLinePosition(Vec2 position);
    // The body is kinematic exactly when the argument is false.
    void UsePhysics(bool isUsePhysicsAnOption);
    void SetLineColor(const Gradient& colorGradient);
    // The renderer's last point; (0, 0) while it has none.
    Vec2 GetLastPoint() const;

    const std::vector<Vec2>& ListOfPoints() const { return _listOfPoints; }
    Vec2 ScreenBounds() const { return _screenBounds; }
    float CircleColliderRadius() const { return _circleColliderRadius; }
    hl::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }
    EdgeCollider2D* EdgeCollider() const { return _edgeCollider.Get(); }
    Rigidbody2D* Rigidbody() const { return _rigidbody.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void KeepInsideScreen();

    static constexpr float _constScreenMargin = 1.0f;
    static constexpr float _constReleaseSeconds = 0.2f;
    static constexpr float _constReleaseGravityScale = 0.01f;
    static constexpr float _constBeetlePush = 0.2f;

    Ref<hl::LineRenderer> _lineRenderer;
    Ref<EdgeCollider2D> _edgeCollider;
    Ref<Rigidbody2D> _rigidbody;
    float _circleColliderRadius = 0;
    Vec2 _screenBounds;
    std::vector<Vec2> _listOfPoints;
    Vec2 _defaultPosition;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
