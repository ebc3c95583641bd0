#pragma once
// A loading text whose dots count up once a second of real time: "base.", "base..", "base...",
// then again one dot. Restarts at one dot every time it becomes active.
#include <optional>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace hl {

class AnimateLoadingDots : public Behaviour {
public:
    static void Reflect(TypeBuilder<AnimateLoadingDots>& t);

    static constexpr int _constDotSteps = 3;
    static constexpr float _constStepSeconds = 1.0f;

    void OnEnable() override;

private:
    Routine WaitAndAddDot();

    Ref<Text> m_loadingText;
    std::string m_text;
    int _index = 0;
    std::optional<WaitForSecondsRealtime> _waitOneSecond;
};

}  // namespace hl
