#include "game/creatures/Spider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameSeams.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(Spider);

namespace {

// True when the body presses against something that does not move, above it: a load held back
// like that cannot be hauled any higher (the joint would drag it through the stone).
bool IsHeldBackFromAbove(Rigidbody2D* load) {
    b2Body* body = load ? load->nativeBody() : nullptr;
    if (!body) return false;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() ||
            contact->GetFixtureB()->IsSensor())
            continue;
        if (edge->other->GetType() != b2_staticBody) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The manifold's normal points from fixture A to fixture B.
        float upwards = contact->GetFixtureA()->GetBody() == body ? manifold.normal.y
                                                                   : -manifold.normal.y;
        if (upwards > 0.5f) return true;
    }
    return false;
}

}  // namespace

void Spider::Reflect(TypeBuilder<Spider>& t) {
    // Each defaults to the natural place: the spider's own object and body, the animator on it
    // or below it, the thread drawn by the anchor above it.
    t.Field("_thread", &Spider::_thread)
        .Field("_spider", &Spider::_spider)
        .Field("_rigidbody", &Spider::_rigidbody)
        .Field("_animator", &Spider::_animator);
}

void Spider::Awake() {
    if (!_spider) _spider.Reset(gameObject());
    if (!_rigidbody) _rigidbody.Reset(GetComponent<Rigidbody2D>());
    if (!_animator) _animator.Reset(gameObject()->GetComponentInChildren<Animator>(true));
    if (!_thread) {
        if (Transform* anchor = transform()->parent())
            _thread.Reset(anchor->gameObject()->GetComponent<hl::LineRenderer>());
    }
    _subscriptions.Add(SpawnerManager::OnFrogSpawned,
                       [this](Transform* frogSpawnPoint) { SetTargetPosition(frogSpawnPoint); });
    _startingPosition = _spider->transform()->localPosition();
    _damageType = DamageType::Animal;
    // The spawner releases spiders at the round start through this hook.
    GameSeams::startSpiderChase = [](GameObject* spiderObject) {
        if (!spiderObject) return;
        if (Spider* spider = spiderObject->GetComponent<Spider>())
            spider->SetSpiderAction(hl::SpiderAction::Chase);
    };
    UpdateThread();
}

void Spider::OnDestroy() {
    _subscriptions.Clear();
}

void Spider::SetSpiderAction(hl::SpiderAction action) {
    _spiderAction = action;
}

void Spider::Update() {
    if (_spiderAction == hl::SpiderAction::Chase) {
        // On before the step, so the step that ends the descent leaves it off.
        SetAnimatorBool("IsChasing", true);
        MoveDown();
        UpdateThread();
    }
    if (_spiderAction == hl::SpiderAction::Backup) {
        MoveUp();
        UpdateThread();
    }
    CheckGrab();
}

void Spider::MoveSpiderByWorld(float worldDy) {
    Transform* node = _spider ? _spider->transform() : nullptr;
    if (!node) return;
    // The level sits under a scaled grid: a world distance is longer in local units.
    float scale = 1.0f;
    if (Transform* parent = node->parent()) scale = parent->lossyScale().y;
    if (std::abs(scale) < 1e-6f) scale = 1.0f;
    Vec3 p = node->localPosition();
    node->SetLocalPosition(Vec3(p.x, p.y + worldDy / scale, p.z));
    // Moved by hand, the body would fall asleep and stop noticing what it passes through.
    if (Rigidbody2D* body = _rigidbody.Get()) body->WakeUp();
}

void Spider::MoveDown() {
    Transform* target = _targetPosition.Get();
    float a = _spider ? _spider->transform()->position().y : transform()->position().y;
    MoveSpiderByWorld(-_constDescentSpeed * Time::deltaTime());
    // At or below the pets' height (a long frame may step past the window), or nothing to aim
    // at: the way down is over.
    if (!target || a <= target->position().y + _constTargetReach) {
        SetAnimatorBool("IsChasing", false);
        _spiderAction = hl::SpiderAction::Backup;
    }
}

void Spider::MoveUp() {
    // A load wedged under something solid stops the climb where it is.
    if (IsHeldBackFromAbove(_grabbedBody.Get())) {
        SetAnimatorBool("IsChasing", false);
        _spiderAction = hl::SpiderAction::Idle;
        return;
    }
    float a = _spider ? _spider->transform()->localPosition().y : 0.0f;
    MoveSpiderByWorld(_constClimbSpeed * Time::deltaTime());
    if (a - _startingPosition.y > 0) {
        SetAnimatorBool("IsChasing", false);
        _spiderAction = hl::SpiderAction::Idle;
    }
}

void Spider::UpdateThread() {
    hl::LineRenderer* thread = _thread.Get();
    if (!thread || !_spider) return;
    thread->SetPositionCount(2);
    thread->SetPosition(0, Vec3(0, 0, 0));
    thread->SetPosition(1, _spider->transform()->localPosition());
}

void Spider::CheckGrab() {
    Rigidbody2D* load = _grabbedBody.Get();
    if (!load || !_spider) return;
    float d = Vec2::Distance(load->position(), _spider->transform()->position().xy());
    if (_firstDistanceRecorded == 0) _firstDistanceRecorded = d;
    if (std::abs(_firstDistanceRecorded - d) > _constLoadPulledAway) {
        SetAnimatorBool("IsChasing", false);
        _spiderAction = hl::SpiderAction::Idle;
    }
}

void Spider::OnTriggerEnter2D(Collider2D* other) {
    if (!other || _spiderAction != hl::SpiderAction::Chase || _isSpiderGrabbed) return;
    GameObject* otherObject = other->gameObject();
    if (otherObject->CompareTag("Line"))
        Grab(otherObject, false);
    else if (otherObject->CompareTag("Frog"))
        Grab(otherObject, true);
}

void Spider::Grab(GameObject* grabbed, bool isFrog) {
    Rigidbody2D* load = grabbed->GetComponentInParent<Rigidbody2D>();
    if (!load) return;
    _isSpiderGrabbed = true;

    // The joint holds the load where the spider touched it: the anchor is the spider's position
    // in the load's own frame.
    Vec2 spiderPosition = _spider->transform()->position().xy();
    auto* joint = load->gameObject()->AddComponent<HingeJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(_rigidbody.Get());
    joint->SetAnchor(load->GetRelativePoint(spiderPosition));

    SetAnimatorBool("IsGrabbing", true);
    load->SetMass(1);
    load->SetDrag(0);
    load->SetAngularDrag(0);
    load->SetGravityScale(0);
    _grabbedBody.Reset(load);
    _spiderAction = hl::SpiderAction::Backup;

    if (!isFrog) return;
    FrogObjectManager* frog = grabbed->GetComponent<FrogObjectManager>();
    if (!frog) return;
    // The first bite at once; the second waits for the pet's damage cooldown, which the first
    // bite has just started, so it resumes after the gate has reopened.
    frog->DealDamage(_constSpiderDamage, _damageType, HazardType::None);
    StartRoutine(BiteAgainAfterHalfSecond(Ref<GameObject>(grabbed)));
}

Routine Spider::BiteAgainAfterHalfSecond(Ref<GameObject> frogObject) {
    co_await WaitForSeconds(_constSecondBiteDelay);
    GameObject* object = frogObject.Get();
    if (!object) co_return;
    if (FrogObjectManager* frog = object->GetComponent<FrogObjectManager>()) {
        frog->DealDamage(_constSpiderDamage, _damageType, HazardType::None);
        }
}

void Spider::SetAnimatorBool(const char* name, bool value) {
    if (Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

}  // namespace hl
