/*
 * Gives the spikes the inherited hazard damage, marked as the Spike hazard type.
 */
#include "game/hazards/SpikeChild.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

HL_REGISTER_COMPONENT(SpikeChild);

void SpikeChild::Reflect(TypeBuilder<SpikeChild>&) {}

void SpikeChild::Awake() { SetHit(_constHazardDamage, DamageType::Hazard, HazardType::Spike); }

}  // namespace hl
