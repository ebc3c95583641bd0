#pragma once
// The crocodile's biting head: when it meets a pet after the round has started, the crocodile
// stops for good and, a moment later, the pet takes the bite and is taken out of play.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hl {

class CrocodileManager;
class FrogObjectManager;

class CrocodileCollisionDetection : public Behaviour {
public:
    static void Reflect(TypeBuilder<CrocodileCollisionDetection>& t);

    static constexpr float _constBiteDelay = 0.045f;
    static constexpr int _constBiteDamage = 100;

    CrocodileManager* Crocodile() const { return _crocodileManager.Get(); }

    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine BiteRoutine(Ref<FrogObjectManager> frog);

    Ref<CrocodileManager> _crocodileManager;
};

}  // namespace hl
