#pragma once
// A spike ball: held still until the round starts, then it falls and rolls under the physics.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/hazards/HazardUnit.h"

namespace hl {

class Rigidbody2D;

class SpikeBallChild : public HazardUnit {
public:
    static void Reflect(TypeBuilder<SpikeBallChild>& t);

    // Where it was when it started (the screenshot tool puts it back there).
    Vec2 DefaultPosition() const { return _defaultPosition; }
    Rigidbody2D* Body() const { return _rigidbody.Get(); }
    void UsePhysics(bool isKinematic) override;

    void Awake() override;
    void Start() override;

private:
    Ref<Rigidbody2D> _rigidbody;
    Vec2 _defaultPosition;
};

}  // namespace hl
