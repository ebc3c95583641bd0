#pragma once
// A bomb: hangs still while the player draws, falls and rolls once the round starts, and
// explodes as soon as it touches a pet, lava or another hazard. The explosion hits every pet in
// the level (the one that touched it twice); there is no blast radius and no blast force.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/hazards/HazardUnit.h"

namespace hl {

class Animator;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;

class BombChild : public HazardUnit {
public:
    static void Reflect(TypeBuilder<BombChild>& t);

    // An explosion: damage, damage type, hazard kind. Every pet listens.
    static inline StaticEvent<int, DamageType, HazardType> OnBombExploded;
    static constexpr float _constDamageDelay = 0.01f;

    Vec2 DefaultPosition() const { return _defaultPosition; }
    bool IsExploded() const { return _isExploded; }
    Rigidbody2D* Body() const { return _rigidbody.Get(); }
    CircleCollider2D* BombCollider() const { return _collider.Get(); }
    SpriteRenderer* BombSprite() const { return _bombSprite.Get(); }
    GameObject* ExplosionObject() const { return _explosionObject.Get(); }

    void UsePhysics(bool isKinematic) override;
    void BombNotExploded();
    void BombExlpoded();
    void TriggerExplosionAnimation();

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void TryToFlipBomb();
    // Explodes when other is a pet, lava or a hazard.
    void OnContactBegan(GameObject* other);
    void Explode(GameObject* frogNode);
    Routine WaitAndDealDamageToFrog(Ref<GameObject> frogNode);

    Ref<GameObject> _bombObject;
    Ref<GameObject> _explosionObject;
    Ref<SpriteRenderer> _bombSprite;
    Ref<Animator> _explosionAnimator;
    int _explosionSoundIndex = -1;
    Ref<Rigidbody2D> _rigidbody;
    Ref<CircleCollider2D> _collider;
    Vec2 _defaultPosition;
    bool _isExploded = false;
};

}  // namespace hl
