/*
 * Finds effects by index in two lists filled from the asset, with one shared check for both. A
 * refused index leaves an error in the log and gives null, so callers must test the result.
 */
#include "game/hazards/ParticleEffectsStorage.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"

namespace hl {

HL_REGISTER_COMPONENT(ParticleEffectsStorage);

void ParticleEffectsStorage::Reflect(TypeBuilder<ParticleEffectsStorage>& t) {
    t.Field("listOfParticleEffects", &ParticleEffectsStorage::listOfParticleEffects)
        .Field("listOfParticleEffectsWithParent",
               &ParticleEffectsStorage::listOfParticleEffectsWithParent);
}

namespace {
template <typename T>
T* At(const std::vector<Ref<T>>& list, int index, const char* listName) {
    // The range is tested before list[index] is read. With two entries, 0 and 1 pass while -1 and
    // 2 are refused. An entry with an empty reference is refused too, although the size in the log
    // message still counts it.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
        Log::Error(std::string("particle effect ") + std::to_string(index) + " refused: " +
                   listName + " holds " + std::to_string(list.size()) + " effects");
        return nullptr;
    }
    return list[index].Get();
}
}  // namespace

ParticleSystem* ParticleEffectsStorage::PlainEffect(int index) const {
    return At(listOfParticleEffects, index, "listOfParticleEffects");
}

GameObject* ParticleEffectsStorage::EffectWithParent(int index) const {
    return At(listOfParticleEffectsWithParent, index, "listOfParticleEffectsWithParent");
}

}  // namespace hl
