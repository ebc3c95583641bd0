/*
 * Listens for state exits on the animator beside it and destroys an object when the configured
 * state ends. Awake registers the listener and keeps its id, which OnDestroy needs to remove it
 * again.
 */
#include "game/hazards/ExplosionStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/hazards/BombChild.h"

namespace hl {

HL_REGISTER_COMPONENT(ExplosionStateMachine);

void ExplosionStateMachine::Reflect(TypeBuilder<ExplosionStateMachine>& t) {
    t.Field("_explosionStateName", &ExplosionStateMachine::_explosionStateName);
}

void ExplosionStateMachine::Awake() {
    _animator.Reset(GetComponent<Animator>());
    if (Animator* animator = _animator.Get())
        _listenerId = animator->AddStateExitListener(
            [this](const std::string& stateName) { OnStateExit(stateName); });
    else
        Log::Error("ExplosionStateMachine on \"" + gameObject()->name() + "\" has no animator");
}

void ExplosionStateMachine::OnDestroy() {
    // The listener captures this component, so it has to be removed before the component goes;
    // otherwise a later state exit would call into a destroyed object.
    if (Animator* animator = _animator.Get()) animator->RemoveStateExitListener(_listenerId);
    _animator.Reset();
}

void ExplosionStateMachine::OnStateExit(const std::string& stateName) {
    // The animator reports exits by name, and exits from other states must not remove the bomb.
    if (stateName != _explosionStateName) return;
    // The bomb removes its own object: an explosion placed anywhere else (under the level root,
    // say) must never take its parent with it.
    if (BombChild* bomb = gameObject()->GetComponentInParent<BombChild>())
        Destroy(bomb->gameObject());
    else
        Destroy(gameObject());
}

}  // namespace hl
