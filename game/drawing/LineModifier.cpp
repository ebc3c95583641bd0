/*
 * Keeps a stroke in matching forms, a rendered line, an edge collider and a circle collider for
 * each point, and moves them as one body after release. SetLineWidth has to run before AddPoint,
 * since it fixes the radius of the circles. TurnOffThenOnCollider then makes the body dynamic;
 * from there bees and wasps push it through static events, a poison drop pushes it by a direct
 * call, and Update holds it between horizontal limits.
 */
#include "game/drawing/LineModifier.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core/ScreenUtil.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Wasp.h"

namespace hl {

void LineModifier::Reflect(TypeBuilder<LineModifier>& t) {
    // All three default to the components on the line object itself.
    t.Field("_lineRenderer", &LineModifier::_lineRenderer)
        .Field("_edgeCollider", &LineModifier::_edgeCollider)
        .Field("_rigidbody", &LineModifier::_rigidbody);
}

void LineModifier::Awake() {
    if (!_lineRenderer) _lineRenderer = GetComponent<hl::LineRenderer>();
    if (!_edgeCollider) _edgeCollider = GetComponent<EdgeCollider2D>();
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody2D>();
    // A fresh line has no points, so its edge has no segments until the second point.
    if (_edgeCollider && _listOfPoints.size() < 2) _edgeCollider->SetPoints({});

    _screenBounds = ScreenUtil::GetScreenBounds();
    // Takes a quarter off the horizontal bound: 2.8 becomes 2.8 - 0.7 = 2.1. KeepInsideScreen
    // subtracts its margin from this reduced value.
    _screenBounds.x = _screenBounds.x + _screenBounds.x * (-25.0f / 100.0f);

    // The events carry no line, only a force and a strength, so each living LineModifier reacts to
    // them.
    _subscriptions.Add(Bee::OnBeeCollidedWithLineAddForce,
                       [this](Vec2 force, float speed) { AddRelativeForceToLine(force, speed); });
    _subscriptions.Add(Wasp::OnWASPCollidedWithLineAddForce,
                       [this](Vec2 force, float speed) { AddRelativeForceToLine(force, speed); });
}

void LineModifier::OnDestroy() {
    _subscriptions.Clear();
}

void LineModifier::AddPoint(Vec2 newPoint) {
    _listOfPoints.push_back(newPoint);
    pointsDrawn++;

    // The circle's offset is relative to the line object, so a world point matches the finger only
    // while that object sits at the origin, unrotated and unscaled.
    auto* circle = gameObject()->AddComponent<CircleCollider2D>();
    circle->SetRadius(_circleColliderRadius);
    circle->SetOffset(newPoint);

    if (hl::LineRenderer* renderer = _lineRenderer.Get()) {
        // pointsDrawn already includes the new point, so it is the count here and the new index is
        // one less.
        renderer->SetPositionCount(pointsDrawn);
        renderer->SetPosition(pointsDrawn - 1, Vec3(newPoint.x, newPoint.y, 0));
    }
    if (pointsDrawn > 1 && _edgeCollider) _edgeCollider->SetPoints(_listOfPoints);
}

void LineModifier::SetLineWidth(float width) {
    if (hl::LineRenderer* renderer = _lineRenderer.Get()) {
        renderer->SetStartWidth(width);
        renderer->SetEndWidth(width);
    }
    // Affects only circles added from now on; those already on the line keep their radius.
    _circleColliderRadius = width * 0.5f;
    if (_edgeCollider) _edgeCollider->SetEdgeRadius(width * 0.5f);
}

// Only the edge is switched off. The circles stay enabled, so the line can still touch things
// during the gap.
Routine LineModifier::TurnOffThenOnCollider() {
    // The line falls and pushes from now on, without its edge for a moment (one call: the
    // edge's hundreds of segments go far faster than after the type change).
    if (_rigidbody) {
        _rigidbody->SetBodyTypeAndDisable(RigidbodyType2D::Dynamic, _edgeCollider.Get());
        _rigidbody->SetGravityScale(_constReleaseGravityScale);
    } else if (_edgeCollider) {
        _edgeCollider->SetEnabled(false);
    }
    // Real time: a won/lost slow-down must not stretch the release.
    co_await WaitForSecondsRealtime(_constReleaseSeconds);
    co_await WaitForEndOfFrame();
    if (_edgeCollider) _edgeCollider->SetEnabled(true);
    // The release gravity scale lasts as long as the edge is off; normal gravity returns with the
    // edge.
    if (_rigidbody) _rigidbody->SetGravityScale(1);
}

void LineModifier::AddRelativeForceToLine(Vec2 relativeForce, float forceSpeed) {
    // The force is read in the line's own frame: on a line turned 90 degrees counter-clockwise, a
    // push to the left acts downwards in the world.
    if (_rigidbody) _rigidbody->AddRelativeForce(relativeForce * forceSpeed, ForceMode2D::Impulse);
}

// The push follows the line's own up axis and acts at the given point, so away from the centre of
// mass it also turns the line.
void LineModifier::AddForceAtLinePosition(Vec2 position) {
    if (_rigidbody)
        _rigidbody->AddForceAtPosition(transform()->up() * _constBeetlePush, position,
                                       ForceMode2D::Impulse);
}

void LineModifier::UsePhysics(bool isUsePhysicsAnOption) {
    // The flag is inverted: true makes the body dynamic, false makes it kinematic.
    if (_rigidbody) _rigidbody->SetIsKinematic(!isUsePhysicsAnOption);
}

void LineModifier::SetLineColor(const Gradient& colorGradient) {
    if (hl::LineRenderer* renderer = _lineRenderer.Get()) renderer->SetColorGradient(colorGradient);
}

Vec2 LineModifier::GetLastPoint() const {
    hl::LineRenderer* renderer = _lineRenderer.Get();
    // An empty line gives (0, 0), which a caller cannot tell from a real last point at the origin.
    if (!renderer || renderer->positionCount() == 0) return {};
    return renderer->GetPosition(renderer->positionCount() - 1).xy();
}

void LineModifier::Update() {
    KeepInsideScreen();
}

void LineModifier::KeepInsideScreen() {
    // The limit applies to the object's position, not to its drawn points, which may reach further
    // out. With a limit of 2, x = -2.3 becomes -2, while y is kept and z is set to 0.
    float limit = _screenBounds.x - _constScreenMargin;
    Vec3 position = transform()->position();
    float x = position.x;
    if (x < -limit)
        x = -limit;
    else if (x > limit)
        x = limit;
    Vec3 kept{x, position.y, 0};
    // Only write when something changes: every write re-places the body.
    if (kept.x != position.x || position.z != 0) transform()->SetPosition(kept);
}

HL_REGISTER_COMPONENT(LineModifier);

}  // namespace hl
