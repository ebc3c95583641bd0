#pragma once
// Makes the trigger colliders of its object a body of fluid.
//
// Dynamic bodies whose shapes reach below the surface get, each step, an upward force of
// density x submerged area x gravity (the submerged share estimated from each shape's box against
// the surface), linear and angular damping in proportion to that share, and the flow force.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hl {

class BuoyancyEffector2D : public Component {
public:
    static void Reflect(TypeBuilder<BuoyancyEffector2D>& t);

    // Height of the surface as a y offset in the object's local frame.
    float surfaceLevel() const { return _surfaceLevel; }
    void SetSurfaceLevel(float level) { _surfaceLevel = level; }
    // World y of the surface.
    float SurfaceLevelWorld() const;

    float density() const { return _density; }
    void SetDensity(float density) { _density = density; }
    float linearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag) { _linearDrag = drag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    // Sideways push of the fluid: angle in degrees (0 = +x), magnitude as a force per unit area.
    float flowAngle() const { return _flowAngle; }
    void SetFlowAngle(float degrees) { _flowAngle = degrees; }
    float flowMagnitude() const { return _flowMagnitude; }
    void SetFlowMagnitude(float magnitude) { _flowMagnitude = magnitude; }

    void OnEnable() override;
    void OnDisable() override;

    // Applies the forces for the coming step (called by the physics world).
    void ApplyForces();

private:
    float _surfaceLevel = 0;
    float _density = 2.0f;
    float _linearDrag = 1.5f;
    float _angularDrag = 1.0f;
    float _flowAngle = 0;
    float _flowMagnitude = 0;
};

}  // namespace hl
