/*
 * Runs one endless scale tween while the component is active. OnEnable builds it and keeps it in
 * _sequence, and OnDisable and OnDestroy both end it through KillLoop.
 */
#include "game/ui/AnimateButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace hl {

void AnimateButton::Reflect(TypeBuilder<AnimateButton>&) {}

void AnimateButton::OnEnable() {
    // A later activation starts from the small end instead of wherever the old loop stopped.
    if (_sequence.value) {
        KillLoop();
        transform()->SetLocalScale(Vec3{_constSmallScale, _constSmallScale, _constSmallScale});
    }
    SequencePtr loop = Sequence::Create();
    loop->Append(DOScale(transform(), _constBigScale, _constHalfBreath))
        ->Append(DOScale(transform(), _constSmallScale, _constHalfBreath));
    // Minus one repeats without end, so the loop runs until KillLoop stops it.
    loop->SetLoops(-1)->SetUpdate(true);
    LinkTween(TweenPtr(loop), this);
    _sequence = TweenPtr(loop);
}

void AnimateButton::OnDisable() {
    KillLoop();
}

void AnimateButton::OnDestroy() {
    KillLoop();
}

// _sequence stays set after the kill; OnEnable reads that as a later activation.
void AnimateButton::KillLoop() {
    if (_sequence.value) _sequence.value->Kill();
}

HL_REGISTER_COMPONENT(AnimateButton);

}  // namespace hl
