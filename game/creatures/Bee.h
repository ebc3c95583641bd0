#pragma once
// One flying attacker: a normal bee, a queen bee or a WASP-type bee. The spawner creates it at a
// hive and configures it; the round start releases it. It hops out of the hive, chases a
// "Blue Sensor" of its pet and then the pet itself, retreats after every contact and returns to
// the hive for good when its pet leaves the scene. The WASP type flies a wave first and shoots a
// few poison drops at its pet.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameTypes.h"

namespace hl {

class Animator;
class BoxCollider2D;
class FrogObjectManager;
class Rigidbody2D;
class SpriteRenderer;

class Bee : public Behaviour {
public:
    static void Reflect(TypeBuilder<Bee>& t);

    // Contact pushes: the bee's push direction and strength.
    static inline StaticEvent<Vec2, float> OnBeeCollidedWithLineAddForce;
    static inline StaticEvent<GameObject*, Vec2, float> OnBeeCollidedWithLineTerrainAddForce;
    static inline StaticEvent<GameObject*, Vec2, float> OnBeeCollidedWithFrogTryAddForce;

    static constexpr int _constBeeDamage = 50;

    // Configuration by the spawner.
    void SetFrogReference(FrogObjectManager* frog);
    void SetBeeAction(hl::BeeAction action) { _beeMovement = action; }
    hl::BeeType BeeType() const { return _beeType; }
    void SetBeeType(hl::BeeType type) { _beeType = type; }
    void SetTimeToWaitBeforeMoving(float timeToWaitForBee) {
        _timeToWaitBeforeMakingFirstMove = timeToWaitForBee;
    }
    void SetForceSpeed(float forceSpeed) { _forceSpeed = forceSpeed; }
    void SetFirstTargetPosition();
    void PickARandomBlueSensorAsTarget();

    // The release at the round start.
    void BeeMoveForward();
    // Sends the bee home for good when its own pet is deactivated.
    void StopBeesFromMovingAndNoChaseAgain(GameObject* frogInstance);
    void EnableDisableMaskInteraction(bool isBeeOutside);

    // One shot of the WASP type; the two steps of its wave flight.
    void Shoot();
    void TryChangingMovementVelocity();
    void MoveWASP();
    float GetPoisonAngle() const;

    // Read access for tools and tests.
    hl::BeeAction CurrentBeeAction() const { return _beeMovement; }
    float ForceSpeed() const { return _forceSpeed; }
    float TimeToWaitBeforeMakingFirstMove() const { return _timeToWaitBeforeMakingFirstMove; }
    Vec2 FirstTargetPosition() const { return _firstTargetPosition; }
    Vec2 Direction() const { return _direction; }
    Transform* SecondTargetPosition() const { return _secondTargetPosition.Get(); }
    Transform* Sensor() const { return _sensor.Get(); }
    FrogObjectManager* FrogReference() const { return _frogObjectManager.Get(); }
    Vec3 OtherObject() const { return _otherObject; }
    Vec2 DefaultBeePosition() const { return _defaultBeePosition; }
    bool IsFliped() const { return _isFliped; }
    bool IsBeeCanChaseAgain() const { return _isBeeCanChaseAgain; }
    float TimeStoodStill() const { return _timeStoodStill; }
    int PoisonShot() const { return _poisonShot; }
    int MaxPoisonToShoot() const { return _maxPoisonToShoot; }
    void SetMaxPoisonToShoot(int value) { _maxPoisonToShoot = value; }
    Vec2 Velocity() const { return _velocity; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;

private:
    void LookAtTargetOnZAxis(Vec2 targetToLookAt);
    void MoveBeePosition(Vec2 towardsTarget, float objectSpeed);
    void MoveBee();
    void BeeChaseTarget();
    void BeeMoveBackwards();
    void BeeMoveBackToBeehive();
    bool IsBeeDirectionRelativeToOtherObjectIsPositive() const;
    Vec2 PushDirectionFromSensor() const;
    Vec2 OwnPosition() const;

    Routine WaitAndReChase();
    Routine WaitAndChaseTarget();
    Routine WaitAndMoveBeeForward();
    Routine ShootingCooldown();

    // Engine parts on the bee's object, fetched when the bee is created.
    Ref<Rigidbody2D> _rigidbody;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<BoxCollider2D> _boxCollider;
    Ref<Animator> _animator;

    Ref<GameObject> _waspPoison;
    Ref<FrogObjectManager> _frogObjectManager;
    Ref<Transform> _secondTargetPosition;
    Ref<Transform> _sensor;
    float _forceSpeed = 0;
    hl::BeeAction _beeMovement = hl::BeeAction::Idle;
    DamageType _damageType = DamageType::Animal;
    hl::BeeType _beeType = hl::BeeType::Normal;
    Vec2 _firstTargetPosition;
    Vec2 _direction{0, 1};
    float _timeStoodStill = 0;
    bool _isReChasePending = false;
    bool _isFliped = true;
    Ref<Transform> _thisObject;
    Vec3 _otherObject;
    Vec2 _defaultBeePosition;
    float _timeToWaitBeforeMakingFirstMove = 0;
    bool _isBeeCanChaseAgain = true;
    int _poisonShot = 0;
    int _maxPoisonToShoot = 2;
    Vec2 _velocity;
    float _frequency = 5;
    float _magnitude = 1.5f;
    Vec2 _poisonPosition{0, -0.4f};
    Vec2 _screenBounds;
    WaitForSeconds _waitForPointFiveSeconds{0.5f};
    WaitForSeconds _waitBeforeDisablingMask{1.0f};
    SubscriptionSet _subscriptions;
};

}  // namespace hl
