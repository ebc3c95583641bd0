/*
 * Redraws a text with one to three dots through a routine that shows a step, waits, then starts a
 * fresh run of itself.
 */
#include "game/ui/AnimateLoadingDots.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

void AnimateLoadingDots::Reflect(TypeBuilder<AnimateLoadingDots>& t) {
    t.Field("m_loadingText", &AnimateLoadingDots::m_loadingText)
        .Field("m_text", &AnimateLoadingDots::m_text);
}

void AnimateLoadingDots::OnEnable() {
    _index = 0;
    _waitOneSecond.emplace(_constStepSeconds);
    StartRoutine(WaitAndAddDot());
}

Routine AnimateLoadingDots::WaitAndAddDot() {
    if (Text* text = m_loadingText.Get()) text->SetText(m_text + std::string(_index + 1, '.'));
    // _index goes 0, 1, 2, then 0 again, which gives one, two, three and one dots.
    _index = _index + 1 == _constDotSteps ? 0 : _index + 1;
    co_await *_waitOneSecond;
    StartRoutine(WaitAndAddDot());
}

HL_REGISTER_COMPONENT(AnimateLoadingDots);

}  // namespace hl
