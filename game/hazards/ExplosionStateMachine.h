#pragma once
// Sits on the explosion under a bomb, beside the explosion's animator. When the explosion's
// state is left, the bomb that owns the explosion removes its own object (and with it the
// explosion and its smoke); nothing above the bomb is touched.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class Animator;

class ExplosionStateMachine : public Behaviour {
public:
    static void Reflect(TypeBuilder<ExplosionStateMachine>& t);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateExit(const std::string& stateName);

    std::string _explosionStateName = "explode";
    Ref<Animator> _animator;
    int _listenerId = 0;
};

}  // namespace hl
