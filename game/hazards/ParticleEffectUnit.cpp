/*
 * Starts the particle system and the sound when there is one, then leaves a routine waiting to
 * destroy the spawned copy once the system stops playing. Update watches the owner beside that
 * routine and destroys the copy early when the owner is gone.
 */
#include "game/hazards/ParticleEffectUnit.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(ParticleEffectUnit);

void ParticleEffectUnit::Reflect(TypeBuilder<ParticleEffectUnit>& t) {
    t.Field("_particleEffect", &ParticleEffectUnit::_particleEffect)
        .Field("_soundEffectIndex", &ParticleEffectUnit::_soundEffectIndex);
}

void ParticleEffectUnit::PlayParticleEffect(GameObject* effectSpawned) {
    _effectSpawned.Reset(effectSpawned);
    // The owner is noted at this moment, so SetOwner must come before this call. Without the flag,
    // Update could not tell a unit that never had an owner from one whose owner has gone.
    _hasOwner = static_cast<bool>(_owner);
    if (ParticleSystem* effect = _particleEffect.Get()) effect->Play();
    if (_soundEffectIndex >= 0)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(_soundEffectIndex);
    StartRoutine(CleanUp());
}

Routine ParticleEffectUnit::CleanUp() {
    // A missing particle system counts as finished, so the copy does not stay behind.
    co_await WaitUntil([this] {
        ParticleSystem* effect = _particleEffect.Get();
        return !effect || !effect->isPlaying();
    });
    if (ParticleSystem* effect = _particleEffect.Get()) effect->Stop();
    if (GameObject* spawned = _effectSpawned.Get()) Destroy(spawned);
}

void ParticleEffectUnit::Update() {
    // The owner went away while the effect still plays (a looping one never ends by itself).
    if (_hasOwner && !_owner) {
        // Cleared first, so the removal is asked for once and not on each later update.
        _hasOwner = false;
        if (GameObject* spawned = _effectSpawned.Get()) Destroy(spawned);
    }
}

}  // namespace hl
