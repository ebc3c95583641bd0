/*
 * Enabling starts two endless tweens, one on the button's scale and one on the arrow's x position,
 * and keeps their handles. Disabling rewinds and kills both and clears the handles, so every
 * enabling starts new ones. A missing button or arrow only skips its own tween.
 */
#include "game/assist/ContinueButtonAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace hl {

void ContinueButtonAnimation::Reflect(TypeBuilder<ContinueButtonAnimation>& t) {
    t.Field("m_continueButtonRect", &ContinueButtonAnimation::m_continueButtonRect)
        .Field("m_arrowImageRect", &ContinueButtonAnimation::m_arrowImageRect)
        .Field("xStartingPoint", &ContinueButtonAnimation::xStartingPoint)
        .Field("xEndingPoint", &ContinueButtonAnimation::xEndingPoint)
        .Field("buttonPunchScale", &ContinueButtonAnimation::buttonPunchScale);
}

void ContinueButtonAnimation::OnEnable() {
    if (RectTransform* button = m_continueButtonRect.Get()) {
        // The punch swings around the scale it finds at its start, so that has to be the plain
        // size.
        button->transform()->SetLocalScale(Vec3{1, 1, 1});
        m_buttonPulse = DOPunchScale(button->transform(), buttonPunchScale, 1, 0, 0)
                            ->SetLoops(-1)
                            ->SetUpdate(true);
    }
    if (RectTransform* arrow = m_arrowImageRect.Get()) {
        // One cycle lasts a second: half to xStartingPoint, half to xEndingPoint. The first move
        // leaves from wherever the arrow was laid out.
        SequencePtr sequence = Sequence::Create();
        sequence->Append(DOAnchorPosX(arrow, xStartingPoint, 0.5f));
        sequence->Append(DOAnchorPosX(arrow, xEndingPoint, 0.5f));
        sequence->SetLoops(-1);
        sequence->SetUpdate(true);
        sequence->SetEase(Ease::Linear);
        m_animationSequence = sequence;
    }
}

void ContinueButtonAnimation::OnDisable() {
    // Back to where they began, then gone.
    if (TweenPtr pulse = m_buttonPulse.value) {
        // Rewind has to come first: a killed tween leaves its target where it is, perhaps in
        // mid-swing.
        pulse->Rewind();
        pulse->Kill();
    }
    if (SequencePtr sequence = m_animationSequence.value) {
        sequence->Rewind();
        sequence->Kill();
    }
    m_buttonPulse = TweenPtr();
    m_animationSequence = SequencePtr();
}

HL_REGISTER_COMPONENT(ContinueButtonAnimation);

}  // namespace hl
