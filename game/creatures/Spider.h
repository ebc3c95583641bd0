#pragma once
// A spider on a thread above the level. When the round starts it drops straight down towards the
// height of the lowest pet marker; the first line or pet it touches on the way is jointed to it,
// made weightless and hauled back up, and a grabbed pet is bitten twice. A spider that reaches the
// pets' height empty climbs back up. It sits on the first child of a "Spider" object, which is the
// thread's anchor and draws the thread.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameTypes.h"

namespace hl {

class Animator;
class LineRenderer;
class Rigidbody2D;

class Spider : public Behaviour {
public:
    static void Reflect(TypeBuilder<Spider>& t);

    static constexpr int _constSpiderDamage = 50;
    static constexpr float _constDescentSpeed = 2.0f;  // world units per second
    static constexpr float _constClimbSpeed = 1.5f;    // world units per second
    static constexpr float _constTargetReach = 0.05f;
    static constexpr float _constLoadPulledAway = 0.15f;
    static constexpr float _constSecondBiteDelay = 0.5f;

    void SetSpiderAction(hl::SpiderAction action);
    hl::SpiderAction CurrentSpiderAction() const { return _spiderAction; }
    Vec3 DefaultPosition() const { return _startingPosition; }
    hl::LineRenderer* Thread() const { return _thread.Get(); }
    void SetThread(hl::LineRenderer* thread) { _thread.Reset(thread); }
    // The height the descent aims at (the lowest pet marker).
    void SetTargetPosition(Transform* frogSpawnPoint) { _targetPosition.Reset(frogSpawnPoint); }
    Transform* TargetPosition() const { return _targetPosition.Get(); }
    Rigidbody2D* GrabbedBody() const { return _grabbedBody.Get(); }
    bool IsSpiderGrabbed() const { return _isSpiderGrabbed; }

    // Redraws the thread from the anchor to the spider.
    void UpdateThread();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void MoveDown();
    void MoveUp();
    void CheckGrab();
    void Grab(GameObject* grabbed, bool isFrog);
    void MoveSpiderByWorld(float worldDy);
    void SetAnimatorBool(const char* name, bool value);
    Routine BiteAgainAfterHalfSecond(Ref<GameObject> frogObject);

    Ref<hl::LineRenderer> _thread;
    Ref<GameObject> _spider;
    Ref<Transform> _targetPosition;
    Ref<Rigidbody2D> _rigidbody;
    Ref<Animator> _animator;
    hl::SpiderAction _spiderAction = hl::SpiderAction::Idle;
    DamageType _damageType = DamageType::Animal;
    Vec3 _startingPosition;
    Ref<Rigidbody2D> _grabbedBody;
    float _firstDistanceRecorded = 0;
    bool _isSpiderGrabbed = false;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
