// Drawing moving bodies between their last two simulated poses (see PhysicsWorld.h).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

// How far game time is past the last fixed step, as a share of one step: time 1.03 with fixed time
// 1.02 and a step of 0.02 gives 0.5. The clamp prevents extrapolation.
float PhysicsWorld::StepFraction() {
    double past = (Time::time() - Time::fixedTime()) / Time::fixedDeltaTime();
    return static_cast<float>(std::clamp(past, 0.0, 1.0));
}

void PhysicsWorld::InterpolateForRender() {
    _drawnPoses.clear();
    float alpha = StepFraction();
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_hasWrittenPose || rb->_bodyType == RigidbodyType2D::Static) continue;
        Transform* t = rb->transform();
        // Moved by code since the step: drawn where the code put it.
        if (t->version() != rb->_syncedVersion) continue;
        Vec2 from = rb->_stepStartPosition, to = rb->_writtenPosition;
        float fromAngle = rb->_stepStartAngle, toAngle = rb->_writtenAngle;
        if (from.x == to.x && from.y == to.y && fromAngle == toAngle) continue;
        _drawnPoses.push_back({rb, t->localPosition(), t->localRotation()});
        Vec2 p = from + (to - from) * alpha;
        // Takes the short way round: from 3.1 to -3.1 radians the turn is about 0.08, not -6.2.
        float turn = std::remainder(toAngle - fromAngle, 6.28318531f);
        t->SetPosition(Vec3(p.x, p.y, t->position().z));
        // Counting back from the end angle makes alpha 1 give exactly the simulated angle.
        t->SetRotation((toAngle - turn * (1 - alpha)) * kRadToDeg);
    }
}

void PhysicsWorld::RestoreAfterRender() {
    for (const DrawnPose& pose : _drawnPoses) {
        Rigidbody2D* rb = pose.body.Get();
        if (!rb) continue;
        Transform* t = rb->transform();
        t->SetLocalPosition(pose.localPosition);
        t->SetLocalRotation(pose.localRotation);
        // Marks the restored pose as already known; otherwise the next SyncBodyIn would treat
        // drawing as a move by code.
        rb->_syncedVersion = t->version();
    }
    _drawnPoses.clear();
}

}  // namespace hl
