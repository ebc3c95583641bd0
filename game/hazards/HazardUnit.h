#pragma once
// Base of every level object that hurts the pet on touch (blades, lasers, spike balls, spikes,
// bombs). It holds the hit it hands to the pet (damage, damage type, hazard kind) and the default
// reactions: a solid contact hurts the pet, a trigger contact hurts it and takes it out of the
// scene. Each kind sets its hit when it is created and adds its own behaviour.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace hl {

class FrogObjectManager;
class GameObject;

class HazardUnit : public Behaviour {
public:
    static constexpr int _constHazardDamage = 100;

    HazardType UnitHazardType() const { return _hazardType; }
    // Bombs and spike balls are held still until the round starts; false releases them.
    virtual void UsePhysics(bool isKinematic);

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The hit as handed to the pet (public for the tools and tests that read it).
    virtual int GetDamage() const { return _constDamage; }
    virtual DamageType GetDamageType() const { return _damageType; }
    virtual HazardType GetHazardType() const { return _hazardType; }

protected:
    virtual void SetDamage(int damage) { _constDamage = damage; }
    virtual void SetDamageType(DamageType damageType) { _damageType = damageType; }
    virtual void SetHazardType(HazardType hazardType) { _hazardType = hazardType; }
    // Sets the whole hit at once (what every kind does when it is created).
    void SetHit(int damage, DamageType damageType, HazardType hazardType);

    // Hurts the pet on frogNode (a node without a pet is ignored).
    virtual void DealDamageToFrog(GameObject* frogNode);
    virtual void PlayHazardParticleEffect(FrogObjectManager* frogReference);
    virtual void DeactivateFrog(FrogObjectManager* frogReference);

private:
    int _constDamage = _constHazardDamage;
    DamageType _damageType = DamageType::Hazard;
    HazardType _hazardType = HazardType::None;
};

}  // namespace hl
