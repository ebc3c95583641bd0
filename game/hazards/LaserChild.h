#pragma once
// A laser emitter. When it starts it asks for its beam effect at its own position and rotation;
// the beam's trigger hurts a pet that crosses it and takes it out of the scene.
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"
#include "game/hazards/HazardUnit.h"

namespace hl {

class LaserChild : public HazardUnit {
public:
    static void Reflect(TypeBuilder<LaserChild>& t);

    // A beam effect is due: world position, rotation (degrees about z), parented effect index.
    static inline StaticEvent<Vec2, float, int> OnParticleEffectNeededOnLaser;
    static constexpr int _constBeamEffectIndex = 0;

    void Awake() override;
    void Start() override;
};

}  // namespace hl
