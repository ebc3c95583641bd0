#pragma once
// The need-help prompt: after every third lost level the next start of a game scene opens it by
// itself. It stops time and switches drawing off, and offers the hint or skipping the level; its
// close control puts time back and, before the line is drawn, gives drawing back.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class NeedHelpPresenter;

class NeedHelpModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<NeedHelpModel>& t);

    // The prompt opened (drawing off) and closed (drawing on); the input manager listens.
    static inline StaticEvent<> OnNeedHelpOpened;
    static inline StaticEvent<> OnNeedHelpClosed;

    static constexpr float _constOpenDelay = 0.15f;  // real seconds after the first frame

    // The live prompt of the current game scene, or null.
    static NeedHelpModel* Instance();

    void OpenNeedHelp();
    // The prompt's close control.
    void CloseNeedHelp();
    // The time scale the prompt found when it stopped time.
    float TimeScaleBeforeOpening() const { return _timeScaleBeforeOpening; }
    bool IsOpen() const { return _isOpen; }
    // The prompt closes by one of its choices (hint or skip): time is left to them.
    void MarkClosedByChoice() { _isOpen = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitAndOpenNeedHelp();

    Ref<NeedHelpPresenter> _needHelpPresenter;
    float _timeScaleBeforeOpening = 1;
    bool _isOpen = false;
};

}  // namespace hl
