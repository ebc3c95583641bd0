#pragma once
// A spinning blade: 250 degrees per second, clockwise in the left half of the world and
// counter-clockwise elsewhere. A pet that runs into it is pushed back and hurt.
#include "engine/core/Math.h"
#include "game/hazards/HazardUnit.h"

namespace hl {

class BladeChild : public HazardUnit {
public:
    static void Reflect(TypeBuilder<BladeChild>& t);

    static constexpr float _constSpin = 20.0f;
    static constexpr float _constSpinScale = 12.5f;
    static constexpr float _constPushScale = -10.0f;

    Vec3 BladeRotation() const { return _bladeRotation; }
    // The push a pet gets on contact, in its own frame: the blade's position reversed, scaled by
    // 10 per second of one physics step.
    Vec2 PushImpulse() const;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void UpdateSpinDirection();

    Vec3 _bladeRotation;
};

}  // namespace hl
