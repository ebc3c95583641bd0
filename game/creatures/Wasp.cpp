/*
 * Flies a wasp through a round as a small state machine held in _beeAction. The round start sets
 * Move, a sideways wave that turns at the screen edges; a timed routine then alternates it with
 * Shoot until Chase sends the wasp straight at its pet. Touching a drawn line raises a push event
 * and sets Backup, which throws the wasp back, idles it and returns it to Chase. Update fires the
 * shots, FixedUpdate moves the body, and the routines switch states after their waits. Nearly all
 * aiming depends on _target, picked once the level has spawned.
 */
#include "game/creatures/Wasp.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ScreenUtil.h"
#include "game/creatures/CreatureAiming.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/creatures/WaspPoison.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(Wasp);

namespace {

constexpr float _constFollowReachDistance = 0.1f;
constexpr float _constFollowSpeed = 1.0f;
constexpr float _constFollowUpwardsDistance = 8.0f;
constexpr float _constMinimumSidewaysSpeed = 1.0f;

// A world-space offset expressed in the local frame of a node of this world scale.
Vec2 LocalOffsetFor(Vec2 worldOffset, Vec3 lossyScale) {
    // A scale close to zero counts as 1, which keeps the division finite.
    float sx = std::abs(lossyScale.x) > 1e-6f ? lossyScale.x : 1.0f;
    float sy = std::abs(lossyScale.y) > 1e-6f ? lossyScale.y : 1.0f;
    return {worldOffset.x / sx, worldOffset.y / sy};
}

}  // namespace

void Wasp::Reflect(TypeBuilder<Wasp>& t) {
    t.Field("_waspPoison", &Wasp::_waspPoison);
}

void Wasp::Awake() {
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _spriteRenderer.Reset(gameObject()->GetComponentInChildren<SpriteRenderer>(true));
    _animator.Reset(gameObject()->GetComponentInChildren<Animator>(true));
    _beeAction = hl::BeeAction::Idle;
    _canShoot = false;
    // The drop leaves 0.4 world units below the wasp's centre; Shoot converts this to the wasp's
    // local scale.
    _poisonPosition = Vec2(0, -0.4f);
    _waitForOneSecond = WaitForSeconds(_constShotCooldown);
    _waitForPointFiveSeconds = WaitForSeconds(_constFirstShotDelay);
    ReadScreenBounds();
    _frequency = 5;
    _magnitude = 1.5f;
}

void Wasp::OnEnable() {
    // Subscribed anew on every enable, never twice.
    _subscriptions.Clear();
    _subscriptions.Add(FrogObjectManager::OnFrogDeactivated,
                       [this](GameObject* frog) { SwitchWaspToFollowTargetMode(frog); });
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { StartMovingWasp(); });
    // The level is placed before the spawner creates its pets and fits the camera: the pet and
    // the screen are known only once it is populated.
    _subscriptions.Add(SpawnerManager::OnLevelSpawned, [this](Transform*) {
        ReadScreenBounds();
        PickNearestPet();
    });
}

void Wasp::OnDestroy() {
    _subscriptions.Clear();
}

void Wasp::Start() {
    _velocity = SidewaysVelocity(OwnPosition().x);
    FlipTowardsTarget();
}

void Wasp::ReadScreenBounds() {
    _screenBounds = ScreenUtil::GetScreenBounds();
    // Turning one unit before the edge keeps the wasp in view. The bounds are fetched afresh on
    // each call, so the inset does not add up when the level spawns.
    _screenBounds.x -= 1;
}

void Wasp::SetTarget(Transform* target) {
    _target.Reset(target);
    // This is a snapshot of the pet's position, while _target follows the pet as it moves. A null
    // target leaves the old snapshot in place.
    if (target) _followTarget = target->position().xy();
    FlipTowardsTarget();
}

// Equal distances keep the pet found first, and with no pets the current target stays.
void Wasp::PickNearestPet() {
    Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (FrogObjectManager* frog : FindObjectsOfType<FrogObjectManager>()) {
        float d = Vec2::Distance(frog->transform()->position().xy(), OwnPosition());
        if (d < best) {
            best = d;
            nearest = frog->transform();
        }
    }
    if (nearest) SetTarget(nearest);
}

Vec2 Wasp::OwnPosition() const {
    return transform()->position().xy();
}

Vec2 Wasp::SidewaysVelocity(float x) const {
    // Towards the other side at the speed of its distance from the centre line; a wasp on the
    // centre line itself still crosses, towards its pet's side.
    if (std::abs(x) >= _constMinimumSidewaysSpeed) return Vec2(-x, 0);
    // Within one unit of the centre the distance would give too slow a crossing, so the speed is
    // fixed at 1: x = 6 gives -6, x = 0.4 gives -1 and x = -0.4 gives 1.
    float side = x > 0 ? -1.0f : x < 0 ? 1.0f : 0.0f;
    if (side == 0) {
        Transform* target = _target.Get();
        side = target && target->position().x < OwnPosition().x ? -1.0f : 1.0f;
    }
    return Vec2(side * _constMinimumSidewaysSpeed, 0);
}

void Wasp::FlipTowardsTarget() {
    Transform* target = _target.Get();
    if (!target) return;
    // A pet straight above or below counts as being on the right. The flip set here is also read
    // by GetPoisonAngle, so the look and the aim change together.
    bool isRight = target->position().x - OwnPosition().x >= 0;
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetFlipX(isRight);
    transform()->SetRotation(isRight ? -_constTilt : _constTilt);
}

void Wasp::StartMovingWasp() {
    // A repeated round-start event must not start a second timeline of shots and chase. The same
    // flag lets OnCollisionEnter2D react to lines.
    if (_isMoving) return;
    _isMoving = true;
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetIsKinematic(false);
    _beeAction = hl::BeeAction::Move;
    StartRoutine(WaitAndChaseTarget());
}

// Sets the length of the shooting phase only. After the first Shoot, the shots repeat through
// ShootingCooldown while this routine waits, and entering Chase ends them.
Routine Wasp::WaitAndChaseTarget() {
    co_await _waitForPointFiveSeconds;
    _beeAction = hl::BeeAction::Shoot;
    co_await WaitForSeconds(static_cast<float>(Random::Range(3, 7)));
    _beeAction = hl::BeeAction::Chase;
}

void Wasp::Update() {
    if (_beeAction == hl::BeeAction::Shoot) Shoot();
}

void Wasp::Shoot() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Shoot");
    // Back to Move before anything else, so the next Update does not fire again and the wave goes
    // on during the cooldown.
    _beeAction = hl::BeeAction::Move;
    // Without a template no drop appears, but the shot is still counted and the cooldown still
    // runs.
    if (GameObject* poisonTemplate = _waspPoison.Get()) {
        // The drop starts as a child of the wasp so that its offset can be given in the wasp's
        // frame. It is detached below, after its scale is corrected, and from then on no longer
        // follows the wasp.
        GameObject* poison = Instantiate(poisonTemplate, transform(), false);
        float angle = GetPoisonAngle();
        // The drop's offset and size are world values, whatever the scale the wasp is placed at.
        Vec3 scale = transform()->lossyScale();
        if (WaspPoison* drop = poison->GetComponent<WaspPoison>())
            drop->AddForceToPoison(LocalOffsetFor(_poisonPosition, scale), angle);
        // Cancels the wasp's scale: at 0.5 the factor is 2, and the offset of -0.4 becomes -0.8
        // locally, which is -0.4 again in the world. Only the magnitude is used, so a mirrored
        // wasp does not change the sign of the drop's own scale.
        Vec2 inverse = LocalOffsetFor(Vec2(1, 1), scale);
        Vec3 own = poison->transform()->localScale();
        poison->transform()->SetLocalScale(Vec3(own.x * std::abs(inverse.x),
                                                own.y * std::abs(inverse.y), own.z));
        poison->transform()->SetParent(nullptr, true);
    }
    _shotsFired += 1;
    StartRoutine(ShootingCooldown());
}

Routine Wasp::ShootingCooldown() {
    co_await _waitForOneSecond;
    // If the wasp has begun to chase or back off during the wait, that action stands and the chain
    // of shots ends here.
    if (_beeAction == hl::BeeAction::Move) _beeAction = hl::BeeAction::Shoot;
}

float Wasp::GetPoisonAngle() const {
    Transform* target = _target.Get();
    if (!target) return 0;
    SpriteRenderer* sprite = _spriteRenderer.Get();
    return PoisonAngleTowards(transform(), target->position(), sprite && sprite->flipX());
}

void Wasp::FixedUpdate() {
    // Each test reads the current action, so an action entered by an earlier test runs too.
    if (_beeAction == hl::BeeAction::Move) {
        MoveWave();
        CheckScreenEdge();
    }
    if (_beeAction == hl::BeeAction::Chase) {
        if (SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetFlipY(true);
        LookAtTargetOnZAxis(_rigidbody.Get(), _followTarget);
        ChaseTarget();
    }
    if (_beeAction == hl::BeeAction::Backup) {
        LookAtTargetOnZAxis(_rigidbody.Get(), _followTarget);
        WASPMoveBackwards();
    }
}

void Wasp::MoveWave() {
    // Only the vertical part is rewritten; the sideways part lasts until the next edge. With
    // frequency 5 one wave takes about 1.26 seconds, and the vertical speed swings between plus
    // and minus _magnitude before the speed factor.
    _velocity.y = _magnitude * std::sin(static_cast<float>(Time::time()) * _frequency);
    if (Rigidbody2D* body = _rigidbody.Get())
        body->MovePosition(OwnPosition() + _velocity * _constWaveSpeedFactor * Time::fixedDeltaTime());
}

void Wasp::CheckScreenEdge() {
    float x = OwnPosition().x;
    if (x <= _screenBounds.x && x >= -_screenBounds.x) return;
    // The new velocity points to the centre, so a wasp still outside on the next step is sent
    // inwards again rather than turned back out. At x = 8 it becomes (-8, 0). The wave is also
    // varied for the next crossing.
    _velocity = SidewaysVelocity(x);
    _frequency = Random::Range(5.0f, 7.0f);
    _magnitude = Random::Range(1.5f, 2.25f);
    FlipTowardsTarget();
}

void Wasp::ChaseTarget() {
    Transform* target = _target.Get();
    Rigidbody2D* body = _rigidbody.Get();
    if (!target || !body) return;
    Vec2 towards = (target->position().xy() - OwnPosition()).Normalized();
    body->MovePosition(OwnPosition() + towards * _constChaseSpeed * Time::fixedDeltaTime());
}

// Gives up when the pet is level with the wasp, higher or absent, otherwise the pet's side. A wasp
// at (0, 5) with its pet at (3, 1) gives right. The line is pushed this way, and WASPMoveBackwards
// uses the same answer to choose its retreat.
Vec2 Wasp::GetRelativeForce2D() const {
    Transform* target = _target.Get();
    if (!target) return Vec2::Up();
    Vec2 d = target->position().xy() - OwnPosition();
    if (d.y >= 0) return Vec2::Up();
    return d.x >= 0 ? Vec2::Right() : Vec2::Left();
}

void Wasp::WASPMoveBackwards() {
    float f = Random::Range(1.5f, 2.5f);
    int k = Random::Range(-2, 1);
    Vec2 d = GetRelativeForce2D();
    if (Rigidbody2D* body = _rigidbody.Get()) {
        if (d == Vec2::Left() || d == Vec2::Right()) {
            // Sideways the wasp leaves against the push: a push to the right sends it left.
            body->SetVelocity(Vec2(-d.x, 1.0f + k) * f);
        } else {
            float u = Random::Range(-2.0f, 2.0f);
            body->SetVelocity(Vec2(u, 1.0f) * f);
        }
    }
    // A second line hit during the wait throws the wasp back again, but the first routine alone
    // decides when the chase resumes.
    if (!_isReChasePending) StartRoutine(WaitAndReChase());
}

Routine Wasp::WaitAndReChase() {
    _isReChasePending = true;
    _beeAction = hl::BeeAction::Idle;
    co_await WaitForSeconds(_constReChaseDelay);
    _beeAction = hl::BeeAction::Chase;
    _isReChasePending = false;
}

void Wasp::OnCollisionEnter2D(const Collision2D& collision) {
    // Before the round starts the line is still being drawn: nothing to push yet.
    if (!_isMoving || !collision.collider) return;
    if (!collision.collider->gameObject()->CompareTag("Line")) return;
    // The push direction is worked out at the moment of contact, before the retreat in FixedUpdate
    // changes the wasp's position relative to the pet.
    OnWASPCollidedWithLineAddForce.Raise(GetRelativeForce2D(), _constLinePushStrength);
    _beeAction = hl::BeeAction::Backup;
}

void Wasp::SwitchWaspToFollowTargetMode(GameObject* frogInstance) {
    Transform* target = _target.Get();
    // The event is raised for any pet, so a wasp ignores those it is not aiming at.
    if (!target || frogInstance != target->gameObject()) return;
    _canShoot = false;
    // The wasp is now hidden wherever a sprite mask covers it, until EnableMaskAfterOneSecond
    // restores normal drawing.
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
}

void Wasp::SetFollowTargetPosition() {
    _followTarget = OwnPosition();
}

void Wasp::CheckIfWaspCanFollowTargetUpwards() {
    Transform* target = _target.Get();
    if (!target) return;
    Vec3 own = transform()->position();
    // Up to 8 units away nothing changes. Beyond that the wasp is treated as if its pet had been
    // deactivated, and the follow point moves to the pet only when the pet is above y = 0.
    if ((target->position() - own).Magnitude() <= _constFollowUpwardsDistance) return;
    SwitchWaspToFollowTargetMode(target->gameObject());
    if (target->position().y > 0) _followTarget = target->position().xy();
}

void Wasp::CheckIfWaspCanShoot() {
    Transform* target = _target.Get();
    if (!target) return;
    float dx = target->position().x - OwnPosition().x;
    if (dx > -1 && dx < 1 && _canShoot) Shoot();
}

void Wasp::LetWaspToMove() {
    StartRoutine(EnableMaskAfterOneSecond());
    StartRoutine(ShootingCooldown());
}

Routine Wasp::EnableMaskAfterOneSecond() {
    co_await _waitForOneSecond;
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->SetMaskInteraction(SpriteMaskInteraction::None);
}

// Heads for the stored _followTarget point at constant speed, not for the live pet, and drops the
// horizontal flip once within 0.1 of it.
void Wasp::Follow() {
    Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    Vec2 towards = (_followTarget - OwnPosition()).Normalized();
    body->MovePosition(OwnPosition() + towards * _constFollowSpeed * Time::fixedDeltaTime());
    if (Vec2::Distance(OwnPosition(), _followTarget) < _constFollowReachDistance)
        if (SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetFlipX(false);
}

}  // namespace hl
