/*
 * Turns effect requests from pets, poison and lasers into playing copies of stored effects. Plain
 * requests give a position and an index, and laser requests add a rotation and use the storage's
 * other set of effects. Both paths look up the original, copy it under this object, check for a
 * ParticleEffectUnit, place the copy, set its owner and then play it. Either returns null when it
 * can't deliver an effect.
 */
#include "game/hazards/ParticleEffectSystem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/creatures/WaspPoison.h"
#include "game/hazards/LaserChild.h"
#include "game/hazards/ParticleEffectUnit.h"
#include "game/hazards/ParticleEffectsStorage.h"

namespace hl {

HL_REGISTER_COMPONENT(ParticleEffectSystem);

void ParticleEffectSystem::Reflect(TypeBuilder<ParticleEffectSystem>& t) {
    t.Field("_particleEffectsStorage", &ParticleEffectSystem::_particleEffectsStorage);
}

void ParticleEffectSystem::Awake() {
    // Shared by the two plain events; it passes no owner, so this system's object becomes the
    // owner.
    auto spawn = [this](Vec2 position, int index) { SpawnParticleEffect(position, index); };
    _subscriptions.Add(FrogObjectManager::OnHazardCollidedWithFrog, spawn);
    _subscriptions.Add(WaspPoison::OnPoisonCollidedWithLineOrFrog, spawn);
    _subscriptions.Add(LaserChild::OnParticleEffectNeededOnLaser,
                       [this](Vec2 position, float rotation, int index) {
                           SpawnParticleEffectWithParent(position, rotation, index);
                       });
    // Only logged: the subscriptions stay in place, and each later request finds no original and
    // returns null.
    if (!_particleEffectsStorage) Log::Error("ParticleEffectSystem: no effects storage");
}

void ParticleEffectSystem::OnDestroy() { _subscriptions.Clear(); }

GameObject* ParticleEffectSystem::SpawnParticleEffect(Vec2 position, int particleEffectIndex,
                                                      GameObject* owner) {
    ParticleEffectsStorage* storage = _particleEffectsStorage.Get();
    ParticleSystem* original = storage ? storage->PlainEffect(particleEffectIndex) : nullptr;
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), transform());
    copy->transform()->SetPosition(Vec3(position.x, position.y, 0));
    ParticleEffectUnit* unit = copy->GetComponent<ParticleEffectUnit>();
    // Without a unit nothing could play the copy, so it is destroyed rather than left in the
    // scene.
    if (!unit) {
        Log::Error("particle effect " + std::to_string(particleEffectIndex) + " has no ParticleEffectUnit");
        Destroy(copy);
        return nullptr;
    }
    // The owner is set before playing, so the unit already has it when the effect starts.
    unit->SetOwner(owner ? owner : gameObject());
    unit->PlayParticleEffect(copy);
    return copy;
}

// Here the stored object is a wrapper and the effect itself is its first child. The wrapper takes
// the position and rotation, which leaves the child's own local offset and angle intact, while the
// unit on the child is what plays. The returned object is the wrapper.
GameObject* ParticleEffectSystem::SpawnParticleEffectWithParent(Vec2 position, float rotation,
                                                                int particleEffectIndex) {
    ParticleEffectsStorage* storage = _particleEffectsStorage.Get();
    GameObject* original = storage ? storage->EffectWithParent(particleEffectIndex) : nullptr;
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original, transform());
    // A wrapper with no children gives a null node and so a null unit, which ends in the same
    // error branch as a child that lacks the component.
    Transform* effectNode = copy->transform()->childCount() > 0 ? copy->transform()->GetChild(0) : nullptr;
    ParticleEffectUnit* unit = effectNode ? effectNode->gameObject()->GetComponent<ParticleEffectUnit>() : nullptr;
    if (!unit) {
        Log::Error("parented particle effect " + std::to_string(particleEffectIndex) +
                   " has no ParticleEffectUnit on its first child");
        Destroy(copy);
        return nullptr;
    }
    copy->transform()->SetPosition(Vec3(position.x, position.y, 0));
    copy->transform()->SetRotation(rotation);
    unit->SetOwner(gameObject());
    unit->PlayParticleEffect(effectNode->gameObject());
    return copy;
}

}  // namespace hl
