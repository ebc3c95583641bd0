#pragma once
// The need-help prompt's panel: its hint choice opens the hint panel, its skip choice skips the
// level; either pops the prompt out first.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class HintSystemPresenter;
class NeedHelpModel;
class SkipSystemPresenter;

class NeedHelpPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<NeedHelpPresenter>& t);

    // Connects the two choices and pops the prompt in (on real time: time is stopped).
    void OpenNeedHelpCanvas();
    void OnHintButtonClicked();
    void OnSkipButtonClicked();
    // Pops the prompt out only.
    void CloseNeedHelpCanvas();

    GameObject* needHelpCanvas() const { return _needHelpCanvas.Get(); }
    Button* hintButton() const { return _hintButton.Get(); }
    Button* skipButton() const { return _skipButton.Get(); }

    void Awake() override;

private:
    Ref<NeedHelpModel> _needHelpModel;
    Ref<HintSystemPresenter> _hintSystemPresenter;
    Ref<SkipSystemPresenter> _skipSystemPresenter;
    Ref<GameObject> _needHelpCanvas;
    Ref<RectTransform> _needHelpBackgroundRect;
    Ref<Button> _hintButton;
    Ref<Button> _skipButton;
    Transient<std::uint64_t> _hintListener;
    Transient<std::uint64_t> _skipListener;
};

}  // namespace hl
