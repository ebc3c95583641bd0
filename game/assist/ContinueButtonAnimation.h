#pragma once
// Makes a continue button pulse and its arrow swing between two x positions while the button
// is shown, on real time. Hiding it puts both back where they started.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class ContinueButtonAnimation : public Behaviour {
public:
    static void Reflect(TypeBuilder<ContinueButtonAnimation>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> m_continueButtonRect;
    Ref<RectTransform> m_arrowImageRect;
    float xStartingPoint = 0;
    float xEndingPoint = 0;
    Vec3 buttonPunchScale{0.1f, 0.1f, 0.1f};
    Transient<TweenPtr> m_buttonPulse;
    Transient<SequencePtr> m_animationSequence;
};

}  // namespace hl
