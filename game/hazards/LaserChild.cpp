/*
 * Sets the laser's hit in Awake and requests its beam in Start, by which time a
 * ParticleEffectSystem loaded alongside it has subscribed in its own Awake.
 */
#include "game/hazards/LaserChild.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace hl {

HL_REGISTER_COMPONENT(LaserChild);

void LaserChild::Reflect(TypeBuilder<LaserChild>&) {}

void LaserChild::Awake() { SetHit(_constHazardDamage, DamageType::Hazard, HazardType::Laser); }

void LaserChild::Start() {
    Transform* t = transform();
    OnParticleEffectNeededOnLaser.Raise(t->position().xy(), t->rotation(), _constBeamEffectIndex);
}

}  // namespace hl
