/*
 * Drives a bee from its hive to a pet as a state machine: routines and collision callbacks set the
 * current action, and FixedUpdate carries it out in each physics step. Types other than WASP hop
 * sideways, chase a sensor on the pet and then the pet itself, and recoil when they bump into
 * something. The WASP type weaves and shoots a limited number of drops before it joins the chase.
 * The pet must be set before a sensor can be picked, and the sensor before Start, which derives
 * the push direction from it. Once its pet is deactivated, the bee heads home.
 */
#include "game/creatures/Bee.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ScreenUtil.h"
#include "game/creatures/CreatureAiming.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/creatures/WaspPoison.h"

namespace hl {

HL_REGISTER_COMPONENT(Bee);

namespace {

// Speeds in world units per second, drawn anew in every step that uses them.
float HopSpeed(BeeType type) {
    return type == BeeType::Normal ? Random::Range(1.5f, 2.5f) : Random::Range(2.5f, 3.5f);
}
float ChaseSpeed(BeeType type) {
    return type == BeeType::Normal ? Random::Range(2.0f, 3.5f) : Random::Range(3.5f, 4.0f);
}
float RetreatFactor(BeeType type) {
    return type == BeeType::Normal ? Random::Range(1.0f, 2.0f) : Random::Range(2.0f, 2.5f);
}
constexpr float _constBackToBeehiveSpeed = 0.85f;
constexpr float _constWaveSpeedFactor = 0.85f;
constexpr float _constSensorReachDistance = 0.5f;
// The fastest hop, 3.5 units per second, covers 0.07 units in a step of 0.02 s. That is less than
// this radius, so at such a step length the bee cannot jump across the arrival zone.
constexpr float _constHopEndDistance = 0.1f;
constexpr float _constTimeStoodStillLimit = 0.5f;
constexpr float _constFlipedColliderOffsetY = 0.15f;

}  // namespace

void Bee::Reflect(TypeBuilder<Bee>& t) {
    t.Field("_waspPoison", &Bee::_waspPoison)
        .Field("_beeType", &Bee::_beeType)
        .Field("_forceSpeed", &Bee::_forceSpeed)
        .Field("_timeToWaitBeforeMakingFirstMove", &Bee::_timeToWaitBeforeMakingFirstMove);
}

void Bee::Awake() {
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    // The sprite may sit on a child (the WASP type draws its art through a mirrored child).
    _spriteRenderer.Reset(gameObject()->GetComponentInChildren<SpriteRenderer>(true));
    _boxCollider.Reset(GetComponent<BoxCollider2D>());
    _animator.Reset(gameObject()->GetComponentInChildren<Animator>(true));

    _subscriptions.Add(FrogObjectManager::OnFrogDeactivated, [this](GameObject* frogInstance) {
        StopBeesFromMovingAndNoChaseAgain(frogInstance);
    });
    _damageType = DamageType::Animal;
    _isFliped = true;
    _screenBounds = ScreenUtil::GetScreenBounds();
    // Pulls the turning line one world unit inside the visible edge, so a weaving wasp turns round
    // before it leaves the screen.
    _screenBounds.x -= 1;
    _isBeeCanChaseAgain = true;
    _waitBeforeDisablingMask = WaitForSeconds(1.0f);
    _maxPoisonToShoot = Random::Range(2, 5);
    _frequency = 5;
    _magnitude = 1.5f;
    // The collider stays off until WaitAndMoveBeeForward enables it, so a waiting bee collides
    // with nothing through it.
    if (_boxCollider) _boxCollider->SetEnabled(false);
}

void Bee::Start() {
    _waitForPointFiveSeconds = WaitForSeconds(0.5f);
    _direction = PushDirectionFromSensor();
    _thisObject.Reset(transform());
    _defaultBeePosition = transform()->position().xy();
    // Points at x = 0 with a speed equal to the distance from it: a wasp starting at x = -3 gets
    // 3, which MoveWASP scales by 0.85 to 2.55 units per second.
    _velocity = Vec2(-transform()->position().x, 0);
}

void Bee::OnDestroy() {
    _subscriptions.Clear();
}

void Bee::SetFrogReference(FrogObjectManager* frog) {
    _frogObjectManager.Reset(frog);
}

Vec2 Bee::OwnPosition() const {
    return transform()->position().xy();
}

// Chooses the push from the side of the pet the sensor is on. A sensor below the pet's origin
// pushes towards the opposite side: local (-0.5, -0.2) gives Right. One level with the origin,
// above it or exactly on its centre line gives up or down at random, and so does a missing sensor,
// which counts as (0, 0).
Vec2 Bee::PushDirectionFromSensor() const {
    Vec2 sensor;
    if (Transform* s = _sensor.Get()) sensor = s->localPosition().xy();
    if (sensor.y >= 0 || sensor.x == 0) return Random::Range(0, 2) == 0 ? Vec2::Up() : Vec2::Down();
    return sensor.x < 0 ? Vec2::Right() : Vec2::Left();
}

// Places the hop target one to two units towards the middle of the world and up to one unit higher
// or lower. From x = -3 a draw of r = -1.5 gives -3 + 1.5 = -1.5. The same point goes into
// _otherObject, so Update turns the sprite towards the hop.
void Bee::SetFirstTargetPosition() {
    Vec2 p = OwnPosition();
    float r = p.x < 0 ? Random::Range(-2.0f, -1.0f) : Random::Range(1.0f, 2.0f);
    float s = Random::Range(-1.0f, 1.0f);
    _firstTargetPosition = Vec2(p.x - r, p.y + s);
    _otherObject = Vec3(p.x - r, p.y + s, 0);
}

// The sensor is kept twice: _secondTargetPosition is the live chase target and later changes to
// the pet, while _sensor remembers the original choice.
void Bee::PickARandomBlueSensorAsTarget() {
    FrogObjectManager* frog = _frogObjectManager.Get();
    if (!frog) return;
    Transform* sensor = frog->PickARandomBlueSensor();
    _sensor.Reset(sensor);
    _secondTargetPosition.Reset(sensor);
}

// Starts both opening routines for every type. The first one ends at once unless the bee is a
// WASP, for which it leads to the first shot after half a second.
void Bee::BeeMoveForward() {
    StartRoutine(WaitAndChaseTarget());
    StartRoutine(WaitAndMoveBeeForward());
}

void Bee::StopBeesFromMovingAndNoChaseAgain(GameObject* frogInstance) {
    FrogObjectManager* frog = _frogObjectManager.Get();
    // The event reaches every subscribed bee, so those that belong to another pet must ignore it.
    if (!frog || frogInstance != frog->gameObject()) return;
    // A routine still waiting would set Chase or Shoot after its delay and overrule the flight
    // home. Clearing _isBeeCanChaseAgain next keeps a later bump from scheduling a new chase.
    StopAllRoutines();
    _isBeeCanChaseAgain = false;
    _beeMovement = BeeAction::BackToBeehive;
    _otherObject = Vec3(_defaultBeePosition.x, _defaultBeePosition.y, 0);
    if (_spriteRenderer)
        _spriteRenderer->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
}

void Bee::EnableDisableMaskInteraction(bool isBeeOutside) {
    if (!_spriteRenderer) return;
    _spriteRenderer->SetMaskInteraction(isBeeOutside ? SpriteMaskInteraction::None
                                                     : SpriteMaskInteraction::VisibleOutsideMask);
}

// Compares against a stored point, not the live target: the hop target, then the pet's position
// when the hop ended, and the hive on the way home. A point straight above or below counts as
// positive.
bool Bee::IsBeeDirectionRelativeToOtherObjectIsPositive() const {
    return _otherObject.x - transform()->position().x >= 0;
}

// Acts only when the bee's side relative to _otherObject changes; _isFliped remembers the last
// side, so the collider offset is not negated again in each frame.
void Bee::Update() {
    bool isPositive = IsBeeDirectionRelativeToOtherObjectIsPositive();
    if (_isFliped && isPositive) {
        _isFliped = false;
        if (_spriteRenderer) _spriteRenderer->SetFlipY(false);
        if (_boxCollider) {
            Vec2 offset = _boxCollider->offset();
            _boxCollider->SetOffset(Vec2(offset.x, -offset.y));
        }
    } else if (!_isFliped && !isPositive) {
        _isFliped = true;
        if (_spriteRenderer) _spriteRenderer->SetFlipY(true);
        if (_boxCollider) {
            Vec2 offset = _boxCollider->offset();
            // Sets a fixed offset where the other branch negates the current one. After the first
            // flip the two alternate between 0.15 and -0.15, whatever offset the content started
            // with.
            _boxCollider->SetOffset(Vec2(offset.x, _constFlipedColliderOffsetY));
        }
    }
}

// The order of the tests matters. MoveBee can switch to Chase, but the Chase test has already
// passed by then, so the chase begins in the next step.
void Bee::FixedUpdate() {
    // Each test reads the current action, so an action entered by an earlier test runs too.
    auto lookAtSecond = [this]() {
        if (Transform* target = _secondTargetPosition.Get())
            LookAtTargetOnZAxis(target->position().xy());
    };
    if (_beeMovement == BeeAction::Chase) {
        lookAtSecond();
        BeeChaseTarget();
    }
    if (_beeMovement == BeeAction::Move) {
        LookAtTargetOnZAxis(_firstTargetPosition);
        MoveBee();
    }
    if (_beeMovement == BeeAction::Backup) {
        lookAtSecond();
        BeeMoveBackwards();
    }
    if (_beeMovement == BeeAction::Idle) lookAtSecond();
    if (_beeMovement == BeeAction::BackToBeehive) {
        LookAtTargetOnZAxis(_otherObject.xy());
        BeeMoveBackToBeehive();
    }
    if (_beeMovement == BeeAction::Shoot) {
        lookAtSecond();
        Shoot();
    }
    if (_beeMovement == BeeAction::MoveSin) {
        lookAtSecond();
        TryChangingMovementVelocity();
        MoveWASP();
    }
}

void Bee::LookAtTargetOnZAxis(Vec2 targetToLookAt) {
    hl::LookAtTargetOnZAxis(_rigidbody.Get(), targetToLookAt);
}

// Moves by speed times the fixed step along a direction expected to have length one: 2 units per
// second and a step of 0.02 s give 0.04 units.
void Bee::MoveBeePosition(Vec2 towardsTarget, float objectSpeed) {
    if (!_rigidbody) return;
    _rigidbody->MovePosition(OwnPosition() + towardsTarget * objectSpeed * Time::fixedDeltaTime());
}

void Bee::MoveBee() {
    float speed = HopSpeed(_beeType);
    MoveBeePosition((_firstTargetPosition - OwnPosition()).Normalized(), speed);
    if (Vec2::Distance(OwnPosition(), _firstTargetPosition) < _constHopEndDistance) {
        if (FrogObjectManager* frog = _frogObjectManager.Get()) {
            Vec3 frogPosition = frog->transform()->position();
            // Update needs a new facing point now that the hop target is reached. This is a
            // snapshot of the pet's position and does not follow it.
            _otherObject = Vec3(frogPosition.x, frogPosition.y, 0);
        }
        _beeMovement = BeeAction::Chase;
    }
}

// Chases in two stages, first the sensor and then the pet. The early return for the pet's own
// transform makes the second stage final, because the lines after it would otherwise put the
// sensor back as the target. Without a target the bee does not move.
void Bee::BeeChaseTarget() {
    float speed = ChaseSpeed(_beeType);
    Transform* target = _secondTargetPosition.Get();
    if (!target) return;
    MoveBeePosition((target->position().xy() - OwnPosition()).Normalized(), speed);
    FrogObjectManager* frog = _frogObjectManager.Get();
    if (!frog || target == frog->transform()) return;
    // Once the sensor is reached the bee goes for the pet itself, for good.
    if (Vec2::Distance(OwnPosition(), target->position().xy()) < _constSensorReachDistance)
        _secondTargetPosition.Reset(frog->transform());
    else
        _secondTargetPosition = _sensor;
}

// Throws the bee back against its push direction. With _direction Right, k = -1 and f = 1.5 the
// velocity is (-1, 0) * 1.5 = (-1.5, 0). For an up or down push it goes upwards with a random
// sideways drift.
void Bee::BeeMoveBackwards() {
    float f = RetreatFactor(_beeType);
    int k = Random::Range(-2, 1);
    if (_rigidbody) {
        if (_direction == Vec2::Left() || _direction == Vec2::Right()) {
            _rigidbody->SetVelocity(Vec2(-_direction.x, 1.0f + k) * f);
        } else {
            float u = Random::Range(-2.0f, 2.0f);
            _rigidbody->SetVelocity(Vec2(u, 1.0f) * f);
        }
    }
    // The pending flag limits this to one routine at a time. A second bump during the wait sets
    // Backup again, and the bee then keeps recoiling until the running routine switches it to
    // Chase.
    if (!_isReChasePending && _isBeeCanChaseAgain) StartRoutine(WaitAndReChase());
}

void Bee::BeeMoveBackToBeehive() {
    MoveBeePosition((_defaultBeePosition - OwnPosition()).Normalized(), _constBackToBeehiveSpeed);
}

// Switching to Idle stops BeeMoveBackwards from drawing a new velocity in each step, so the bee
// drifts on with the last one until the half second is over.
Routine Bee::WaitAndReChase() {
    _isReChasePending = true;
    _beeMovement = BeeAction::Idle;
    co_await _waitForPointFiveSeconds;
    _beeMovement = BeeAction::Chase;
    _isReChasePending = false;
}

Routine Bee::WaitAndChaseTarget() {
    if (_beeType != BeeType::WASP) co_return;
    co_await _waitForPointFiveSeconds;
    _beeMovement = BeeAction::Shoot;
}

// Releases the bee in stages: after its own delay the collider comes on and movement starts, and a
// second later the sprite stops being hidden inside sprite masks. A wasp also stops being
// kinematic here.
Routine Bee::WaitAndMoveBeeForward() {
    co_await WaitForSeconds(_timeToWaitBeforeMakingFirstMove);
    if (_boxCollider) _boxCollider->SetEnabled(true);
    if (_beeType == BeeType::WASP) {
        if (_rigidbody) _rigidbody->SetIsKinematic(false);
        _beeMovement = BeeAction::MoveSin;
    } else {
        _beeMovement = BeeAction::Move;
    }
    co_await _waitBeforeDisablingMask;
    if (_spriteRenderer) _spriteRenderer->SetMaskInteraction(SpriteMaskInteraction::None);
}

// Sorts the contact by the tag of the object that was hit. Lines, line terrain and pets are told
// about the push through an event before the bee recoils; an obstacle only makes it recoil.
void Bee::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.collider) return;
    GameObject* other = collision.collider->gameObject();
    if (other->CompareTag("Line")) {
        OnBeeCollidedWithLineAddForce.Raise(_direction, _forceSpeed);
        _beeMovement = BeeAction::Backup;
    } else if (other->CompareTag("Obstacle")) {
        _beeMovement = BeeAction::Backup;
    } else if (other->CompareTag("LineTerrain")) {
        OnBeeCollidedWithLineTerrainAddForce.Raise(collision.gameObject, _direction, _forceSpeed);
        _beeMovement = BeeAction::Backup;
    } else if (other->CompareTag("Frog")) {
        OnBeeCollidedWithFrogTryAddForce.Raise(collision.gameObject, _direction, _forceSpeed);
        // Must stay ahead of DealDamage. If the sting leads to OnFrogDeactivated during that call,
        // the handler sets BackToBeehive, and assigning Backup afterwards would overwrite it.
        _beeMovement = BeeAction::Backup;
        // A "Frog" collider without a pet component has nothing to sting.
        if (FrogObjectManager* frog = other->GetComponent<FrogObjectManager>())
            frog->DealDamage(_constBeeDamage, _damageType, HazardType::None);
    }
}

// Frees a bee that keeps pressing against something: once more than half a second of contact has
// been counted, it recoils as after a fresh hit.
void Bee::OnCollisionStay2D(const Collision2D&) {
    // Adds up over separate contacts: the accumulator is only cleared when it fires.
    _timeStoodStill += Time::fixedDeltaTime();
    if (_timeStoodStill > _constTimeStoodStillLimit) {
        _timeStoodStill = 0;
        _beeMovement = BeeAction::Backup;
    }
}

void Bee::Shoot() {
    _poisonPosition =
        (_spriteRenderer && _spriteRenderer->flipY()) ? Vec2(0, 0.4f) : Vec2(0, -0.4f);
    // Leaving Shoot before anything else limits the wasp to one drop per entry, since FixedUpdate
    // would otherwise fire again in the next step.
    _beeMovement = BeeAction::Idle;
    if (GameObject* poisonTemplate = _waspPoison.Get()) {
        // The drop is created as a child so that it starts from the wasp's own place, and is
        // detached once the force has been applied so that it no longer follows the wasp.
        GameObject* poison = Instantiate(poisonTemplate, transform(), false);
        float angle = GetPoisonAngle();
        if (WaspPoison* drop = poison->GetComponent<WaspPoison>())
            drop->AddForceToPoison(_poisonPosition, angle);
        poison->transform()->SetParent(nullptr, true);
    }
    if (_animator) _animator->SetTrigger("Shoot");
    // The shot is counted before the cooldown starts, so the cooldown that follows the last
    // allowed shot sees the limit and never schedules another one.
    _poisonShot += 1;
    StartRoutine(ShootingCooldown());
    // With a limit of 3, the first two shots leave the wasp idle for the cooldown and the third
    // sends it into the chase.
    if (_poisonShot == _maxPoisonToShoot) _beeMovement = BeeAction::Chase;
}

// Spaces the shots: 0.75 s of standing still, then one to two seconds of weaving, so shots follow
// each other after about 1.75 to 2.75 s.
Routine Bee::ShootingCooldown() {
    if (_poisonShot >= _maxPoisonToShoot) {
        _beeMovement = BeeAction::Chase;
        co_return;
    }
    co_await WaitForSeconds(0.75f);
    _beeMovement = BeeAction::MoveSin;
    co_await WaitForSeconds(Random::Range(1.0f, 2.0f));
    _beeMovement = BeeAction::Shoot;
}

float Bee::GetPoisonAngle() const {
    FrogObjectManager* frog = _frogObjectManager.Get();
    if (!frog) return 0;
    return PoisonAngleTowards(transform(), frog->transform()->position(),
                              _spriteRenderer && _spriteRenderer->flipX());
}

// Beyond either turning line the horizontal velocity is aimed back at x = 0, in proportion to the
// distance: at x = 4 it becomes -4. Between the lines it is left alone, so the wasp crosses the
// screen and turns at the other side.
void Bee::TryChangingMovementVelocity() {
    float x = OwnPosition().x;
    if (x > _screenBounds.x || x < -_screenBounds.x) _velocity = Vec2(-x, 0);
}

void Bee::MoveWASP() {
    // The sine drives the vertical speed, not the height. With magnitude 1.5, frequency 5 and the
    // 0.85 factor the wave repeats about every 1.26 s and swings roughly 0.25 units either way. It
    // reads the global clock, so wasps weaving at the same time rise and fall together.
    _velocity.y = _magnitude * std::sin(static_cast<float>(Time::time()) * _frequency);
    if (_rigidbody)
        _rigidbody->MovePosition(OwnPosition() +
                                 _velocity * _constWaveSpeedFactor * Time::fixedDeltaTime());
}

}  // namespace hl
