/*
 * Keeps a pet's health and reports the loss of the round. Damage passes through DealDamage;
 * running out of health, being taken out of the scene and leaving the screen all end in
 * FrogIsDead, which tells the game manager. Awake subscribes to the round start, bee pushes, the
 * spawned level and, if available, bombs, and OnDestroy drops these subscriptions. Update also
 * switches the bubbles by comparing the pet's height with the water found when the level spawned.
 */
#include "game/creatures/FrogObjectManager.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/core/ScreenUtil.h"
#include "game/creatures/Bee.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(FrogObjectManager);

namespace {
constexpr float _constLightMass = 0.1f;
constexpr float _constParticleEffectDrop = 0.25f;
constexpr float _constOutsideMargin = 1.0f;
}  // namespace

void FrogObjectManager::Reflect(TypeBuilder<FrogObjectManager>& t) {
    t.Field("_bubbleUnderwaterEffect", &FrogObjectManager::_bubbleUnderwaterEffect);
}

void FrogObjectManager::Awake() {
    _screenBounds = ScreenUtil::GetScreenBounds();
    _rigidbody.Reset(GetComponent<Rigidbody2D>());
    _animator.Reset(GetComponent<Animator>());
    if (GameManager* gm = GameManager::Instance()) gm->SetIsInLove(false);

    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { UsePhysics(); });
    _subscriptions.Add(Bee::OnBeeCollidedWithFrogTryAddForce,
                       [this](GameObject* frog, Vec2 relativeForce, float speed) {
                           AddForceOnObject(frog, relativeForce, speed);
                       });
    _subscriptions.Add(SpawnerManager::OnLevelSpawned,
                       [this](Transform* levelTilemap) { FindWaterArea(levelTilemap); });
    if (GameSeams::subscribeBombExploded)
        _bombSubscription = GameSeams::subscribeBombExploded(
            [this](int damage, DamageType damageType, HazardType hazardType) {
                DealDamage(damage, damageType, hazardType);
            });

    _defaultPosition = transform()->position().xy();
    _health = _constStartHealth;
    _canDealDamage = true;

    // Collected once, so sensors added after Awake are never picked as targets.
    _listOfBlueSensors.clear();
    for (Transform* child : transform()->children())
        if (child->gameObject()->CompareTag("Blue Sensor")) _listOfBlueSensors.emplace_back(child);
}

// The handlers capture this object, and the events outlive it; a subscription left behind would
// call into a destroyed pet.
void FrogObjectManager::OnDestroy() {
    _subscriptions.Clear();
    _bombSubscription.Reset();
}

// The cooldown gate refuses only Animal damage; other types always get through. Any accepted hit
// closes the gate until DamageCooldown opens it again, so a creature in lasting contact cannot
// drain the health at once.
void FrogObjectManager::DealDamage(int damage, DamageType damageType, HazardType hazardType) {
    if (damageType == DamageType::Animal && !_canDealDamage) return;
    _canDealDamage = false;
    _health -= damage;
    CheckHealthDamage(damageType, hazardType);
    // An inactive pet keeps its gate closed: its routines could not run.
    if (gameObject()->activeInHierarchy()) StartRoutine(DamageCooldown());
}

// Expects the health to be already reduced. A bomb shows only its own reaction, whatever the
// damage type. For an Animal hit, 50 to 99 health left means hurt and anything else means stung:
// with 100 health, a hit of 50 leaves 50 and sets hurt, a second leaves 0 and sets stung.
void FrogObjectManager::CheckHealthDamage(DamageType damageType, HazardType hazardType) {
    if (_health <= 0) FrogIsDead();
    if (hazardType == HazardType::Bomb) {
        SetAnimatorBool("IsBombExploded");
        return;
    }
    if (damageType == DamageType::Animal) {
        if (_health >= 50 && _health <= 99)
            SetAnimatorBool("IsFrogHurt");
        else
            SetAnimatorBool("IsFrogStung");
    }
    // Hazard damage shows a reaction only when it kills.
    if (damageType == DamageType::Hazard && _health <= 0) {
        SetAnimatorBool("IsFrogHurt");
        PlayHazardParticleEffect(GetParticleEffectPosition());
    }
}

Routine FrogObjectManager::DamageCooldown() {
    co_await _waitForPointFiveSeconds;
    _canDealDamage = true;
}

void FrogObjectManager::SetAnimatorBool(const char* name) {
    if (Animator* animator = _animator.Get()) animator->SetBool(name, true);
}

void FrogObjectManager::FrogIsDead() {
    if (GameManager* gm = GameManager::Instance()) gm->GameLost();
}

Transform* FrogObjectManager::PickARandomBlueSensor() const {
    if (_listOfBlueSensors.empty()) return nullptr;
    // The upper bound must be exclusive for the index to stay valid: three sensors allow 0, 1 or
    // 2.
    int index = Random::Range(0, static_cast<int>(_listOfBlueSensors.size()));
    return _listOfBlueSensors[index].Get();
}

// The push is given in the pet's own axes, so a rotated pet is tossed in a direction turned along
// with it.
void FrogObjectManager::LiftFrog(Vec2 relativeForce, float force) {
    if (Rigidbody2D* body = _rigidbody.Get())
        body->AddRelativeForce(relativeForce * force, ForceMode2D::Impulse);
}

void FrogObjectManager::DeactivateFrogFromScene() {
    // Raised before the deactivation, so listeners are told while the pet is still active.
    OnFrogDeactivated.Raise(gameObject());
    gameObject()->SetActive(false);
    // A pet out of play can no longer be shielded: the round is lost whatever took it (a bite
    // refused by the damage cooldown included), never won by the countdown.
    FrogIsDead();
}

Vec2 FrogObjectManager::GetParticleEffectPosition() const {
    Vec3 p = transform()->position();
    return Vec2(p.x, p.y - _constParticleEffectDrop);
}

void FrogObjectManager::PlayHazardParticleEffect(Vec2 particleEffectPosition) {
    OnHazardCollidedWithFrog.Raise(particleEffectPosition, 0);
}

bool FrogObjectManager::IsFrogHigherThanTheSurfaceLevel() const {
    // Without water there is no surface to be under.
    BuoyancyEffector2D* water = _waterArea.Get();
    // Returning true counts the pet as above water.
    if (!water) return true;
    return transform()->position().y > water->SurfaceLevelWorld();
}

// Treats the bounds as half extents around the world origin, with the margin added on each side.
// With a half width of 5, x = 6 still counts as inside and x = 6.1 as outside.
bool FrogObjectManager::IsFrogOutsideScreenBounds() const {
    Vec3 p = transform()->position();
    return p.x - _constOutsideMargin > _screenBounds.x ||
           p.x + _constOutsideMargin < -_screenBounds.x ||
           p.y - _constOutsideMargin > _screenBounds.y ||
           p.y + _constOutsideMargin < -_screenBounds.y;
}

void FrogObjectManager::Update() {
    // Repeats each frame while the pet stays outside, so GameLost must tolerate repeated calls.
    if (IsFrogOutsideScreenBounds()) FrogIsDead();

    GameManager* gm = GameManager::Instance();
    ParticleSystem* bubbles = _bubbleUnderwaterEffect.Get();
    if (gm && gm->LevelType() == LevelType::WithoutWater) {
        if (bubbles) bubbles->gameObject()->SetActive(false);
        return;
    }
    if (!bubbles || !_waterArea) return;
    bool isAbove = IsFrogHigherThanTheSurfaceLevel();
    // The isPlaying tests limit Stop and Play to the moments when the state has to change, instead
    // of restarting the bubbles each frame.
    if (isAbove && bubbles->isPlaying())
        bubbles->Stop();
    else if (!isAbove && !bubbles->isPlaying())
        bubbles->Play();
}

// Forces do not move a kinematic body, so bee pushes and tosses depend on this having run.
void FrogObjectManager::UsePhysics() {
    if (Rigidbody2D* body = _rigidbody.Get()) body->SetIsKinematic(false);
}

void FrogObjectManager::AddForceOnObject(GameObject* frogObjectCollidedWith, Vec2 relativeForce,
                                         float) {
    // The event is static and reaches every pet, so each one drops pushes meant for another.
    if (frogObjectCollidedWith != gameObject()) return;
    Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // Only the first bee contact makes the pet light and slippery.
    if (body->sharedMaterial()) {
        // The material doubles as the marker for the first contact: clearing it makes this test
        // fail from then on. A pet without one keeps its mass.
        body->SetMass(_constLightMass);
        body->SetSharedMaterial(std::nullopt);
    }
    body->AddForceAtPosition(relativeForce, transform()->position().xy(), ForceMode2D::Force);
}

// The first child tagged as water decides and ends the search, even if no effector is found on it
// or below it, in which case the area becomes null. Inactive descendants are searched too.
void FrogObjectManager::FindWaterArea(Transform* levelTilemapSpawned) {
    if (!levelTilemapSpawned) return;
    for (Transform* child : levelTilemapSpawned->children()) {
        if (!child->gameObject()->CompareTag("Water")) continue;
        BuoyancyEffector2D* water = child->gameObject()->GetComponent<BuoyancyEffector2D>();
        if (!water) water = child->gameObject()->GetComponentInChildren<BuoyancyEffector2D>(true);
        _waterArea.Reset(water);
        return;
    }
}

void FrogObjectManager::OnCollisionEnter2D(const Collision2D& collision) {
    GameManager* gm = GameManager::Instance();
    // Touching another pet matters only in couple mode; both pets run this handler, so each sets
    // its own animation.
    if (!gm || gm->GameMode() != GameMode::Couple || !collision.collider) return;
    if (!collision.collider->gameObject()->CompareTag("Frog")) return;
    gm->SetIsInLove(true);
    SetAnimatorBool("IsFrogInLove");
}

void FrogObjectManager::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Lava")) return;
    // Lava skips DealDamage, so neither remaining health nor the cooldown gate can save the pet.
    DeactivateFrogFromScene();  // reports the death
    PlayHazardParticleEffect(GetParticleEffectPosition());
}

}  // namespace hl
