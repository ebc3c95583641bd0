#pragma once
// Spikes: a solid base that hurts a pet standing on it, and points (a trigger) that hurt a pet
// falling onto them and take it out of the scene.
#include "game/hazards/HazardUnit.h"

namespace hl {

class SpikeChild : public HazardUnit {
public:
    static void Reflect(TypeBuilder<SpikeChild>& t);
    void Awake() override;
};

}  // namespace hl
