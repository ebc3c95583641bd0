#pragma once
// The effects the game can spawn, by index (a data asset: content/prefabs/hazards/
// particle_effects_storage.json). Plain effects carry their particle system on their root;
// parented ones on the first child of the listed object.
//   plain 0: the pet hurt by a hazard, lava or a crocodile; plain 1: a poison drop's splash;
//   parented 0: a laser's beam.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class GameObject;
class ParticleSystem;

class ParticleEffectsStorage : public Component {
public:
    static void Reflect(TypeBuilder<ParticleEffectsStorage>& t);

    // The effect at index, or null (with an error logged) when there is none there.
    ParticleSystem* PlainEffect(int index) const;
    GameObject* EffectWithParent(int index) const;

    std::vector<Ref<ParticleSystem>> listOfParticleEffects;
    std::vector<Ref<GameObject>> listOfParticleEffectsWithParent;
};

}  // namespace hl
