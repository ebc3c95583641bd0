#pragma once
// Plays one spawned effect (and its sound, when it has one) and removes the spawned copy when
// the effect has finished. An effect that loops keeps playing until its owner goes; then the
// copy goes with it.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace hl {

class GameObject;
class ParticleSystem;

class ParticleEffectUnit : public Behaviour {
public:
    static void Reflect(TypeBuilder<ParticleEffectUnit>& t);

    // Plays the effect; effectSpawned is the object removed once it has finished.
    void PlayParticleEffect(GameObject* effectSpawned);
    // The object whose end also ends the effect (the spawning system).
    void SetOwner(GameObject* owner) { _owner.Reset(owner); }
    GameObject* EffectSpawned() const { return _effectSpawned.Get(); }
    ParticleSystem* Effect() const { return _particleEffect.Get(); }

    void Update() override;

private:
    Routine CleanUp();

    Ref<ParticleSystem> _particleEffect;
    int _soundEffectIndex = -1;
    Ref<GameObject> _effectSpawned;
    Ref<GameObject> _owner;
    bool _hasOwner = false;
};

}  // namespace hl
