#pragma once
// A breathing button: while active, its scale swings 1.05 -> 0.95 and back, half a second each
// way, forever, on real time (it keeps breathing while the game is paused).
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace hl {

class AnimateButton : public Behaviour {
public:
    static void Reflect(TypeBuilder<AnimateButton>& t);

    static constexpr float _constBigScale = 1.05f;
    static constexpr float _constSmallScale = 0.95f;
    static constexpr float _constHalfBreath = 0.5f;

    // The running loop (null before the first activation).
    const TweenPtr& sequence() const { return _sequence.value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillLoop();

    Transient<TweenPtr> _sequence;
};

}  // namespace hl
