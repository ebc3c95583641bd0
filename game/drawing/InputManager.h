#pragma once
// Routes the first touch of the screen: a touch that begins outside the user interface starts a
// stroke, lifting the finger ends it. Touch is switched off when play starts, when a round is won
// or lost and while dialogs are open.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class InputManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<InputManager>& t);

    // The stroke begins; the finger has lifted.
    static inline StaticEvent<> OnTouchStarted;
    static inline StaticEvent<> OnTouchCanceled;

    static constexpr int _constUserInterfaceLayer = 5;

    void EnableTouchControls() { _isTouchPermitted = true; }
    void DisableTouchControls() { _isTouchPermitted = false; }
    bool IsTouchPermitted() const { return _isTouchPermitted; }

    // True when any UI element under the screen position (pixels, origin bottom left) has a layer
    // L with (L & 5) == 5, the user-interface layer being 5.
    static bool IsTouchOverUserInterface(Vec2 screenPosition);

    // Diagnostic hook; writes nothing.
    void LOG(const std::string& message) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _isTouchPermitted = true;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
