#pragma once
// A wasp placed in a level: once the line is finished it flies a wave across the screen, turning
// back at each edge with a new wave, shoots poison drops at its pet about once a second for a few
// seconds and then chases the pet. Touching the line shoves the line and sends the wasp back for
// half a second before it chases again.
//
// Its pet is the one nearest to it when the level has been populated (a level places the wasp
// before any pet exists); tests and tools may set it through SetTarget.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameTypes.h"

namespace hl {

class Animator;
class Rigidbody2D;
class SpriteRenderer;

class Wasp : public Behaviour {
public:
    static void Reflect(TypeBuilder<Wasp>& t);

    // The wasp touched the line: push direction and strength for the line.
    static inline StaticEvent<Vec2, float> OnWASPCollidedWithLineAddForce;

    static constexpr float _constLinePushStrength = 2.0f;
    static constexpr float _constWaveSpeedFactor = 0.85f;
    static constexpr float _constChaseSpeed = 2.0f;
    static constexpr float _constTilt = 15.0f;
    static constexpr float _constFirstShotDelay = 0.5f;
    static constexpr float _constShotCooldown = 1.0f;
    static constexpr float _constReChaseDelay = 0.5f;

    // The pet the wasp attacks (its transform).
    void SetTarget(Transform* target);
    Transform* Target() const { return _target.Get(); }

    // Round start: the body becomes dynamic and the wave flight and the attack routine begin.
    void StartMovingWasp();
    // The target pet leaves the scene: no more shooting, drawn outside masks again.
    void SwitchWaspToFollowTargetMode(GameObject* frogInstance);
    void SetFollowTargetPosition();
    void CheckIfWaspCanFollowTargetUpwards();
    void CheckIfWaspCanShoot();
    void LetWaspToMove();
    void Follow();

    // One shot: the "Shoot" trigger, a drop towards the target, the cooldown.
    void Shoot();
    // Push direction towards the target: right or left when it is below, up otherwise.
    Vec2 GetRelativeForce2D() const;
    float GetPoisonAngle() const;

    // Read access for tools and tests.
    hl::BeeAction BeeAction() const { return _beeAction; }
    void SetBeeAction(hl::BeeAction action) { _beeAction = action; }
    Vec2 Velocity() const { return _velocity; }
    float Frequency() const { return _frequency; }
    float Magnitude() const { return _magnitude; }
    Vec2 ScreenBounds() const { return _screenBounds; }
    Vec2 PoisonPosition() const { return _poisonPosition; }
    Vec2 FollowTarget() const { return _followTarget; }
    void SetFollowTarget(Vec2 point) { _followTarget = point; }
    bool CanShoot() const { return _canShoot; }
    int ShotsFired() const { return _shotsFired; }
    bool IsMoving() const { return _isMoving; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void FlipTowardsTarget();
    void PickNearestPet();
    void ReadScreenBounds();
    void MoveWave();
    void CheckScreenEdge();
    void ChaseTarget();
    void WASPMoveBackwards();
    Vec2 OwnPosition() const;
    Vec2 SidewaysVelocity(float x) const;

    Routine WaitAndChaseTarget();
    Routine ShootingCooldown();
    Routine WaitAndReChase();
    Routine EnableMaskAfterOneSecond();

    Ref<Rigidbody2D> _rigidbody;
    Ref<GameObject> _waspPoison;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Animator> _animator;
    Ref<Transform> _target;
    Vec2 _poisonPosition{0, -0.4f};
    Vec2 _screenBounds;
    Vec2 _velocity;
    bool _canShoot = false;
    Vec2 _followTarget;
    hl::BeeAction _beeAction = hl::BeeAction::Idle;
    WaitForSeconds _waitForOneSecond{1.0f};
    WaitForSeconds _waitForPointFiveSeconds{0.5f};
    float _frequency = 5;
    float _magnitude = 1.5f;
    bool _isReChasePending = false;
    bool _isMoving = false;
    int _shotsFired = 0;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
