#pragma once
// A ready-made line piece of a level (tagged "LineTerrain"): bees that hit it push it exactly as
// they push the drawn line. The screenshot tool can freeze it in its starting pose and release it.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Rigidbody2D;

class LineTerrainModifier : public Behaviour {
public:
    static void Reflect(TypeBuilder<LineTerrainModifier>& t);

    // Only the piece whose object is lineTerrainObject reacts: an impulse of
    // relativeForce * forceSpeed in its body's own frame.
    void AddRelativeForceToLineTerrain(GameObject* lineTerrainObject, Vec2 relativeForce,
                                       float forceSpeed);
    // true: back to the starting pose, body static; false: body dynamic where it stands.
    void ResetOrContinueLineTerrain(bool isTakingAScreenshot);

    Vec2 DefaultPosition() const { return _defaultPosition; }
    float DefaultRotation() const { return _defaultRotation; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Rigidbody2D> _rigidbody;
    Vec2 _defaultPosition;
    float _defaultRotation = 0;  // degrees about z
    SubscriptionSet _subscriptions;
};

}  // namespace hl
