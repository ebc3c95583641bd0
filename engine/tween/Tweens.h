#pragma once
// The tween library's global controls: every live tween, operations by target, the default
// ease, and generic value tweens.
//
// The default ease of value tweens is Ease::OutQuad (as in the common tweening libraries);
// sequences default to Linear. Operations "by target" act on the top-level tweens whose target
// is the key, and on sequences holding a step with that target (so killing a target also stops a
// sequence that moves it). Shortcuts use the object they animate as the target key (the
// Transform*, RectTransform*, Image*, ... passed in).
#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueTrack.h"

namespace hl {

class Tweens {
public:
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // Returns the number of tweens affected.
    static int KillAll(bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int Rewind(const void* target, bool includeDelay = true);
    static int SmoothRewind(const void* target);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);  // an active, playing tween on the target
    static int ActiveCount();                    // top-level tweens alive

    // Generic tweens of any value reached through a getter and a setter.
    template <typename T>
    static TweenPtr To(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
        return Tweener::Create(std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to),
                               duration);
    }
    // A pause as a tween (for sequences or delayed calls): does nothing for `seconds`.
    static TweenPtr Delay(float seconds);

    // Library internals.
    static void Add(TweenPtr tween);
    static void UpdateAll();

private:
    static int ForTarget(const void* target, const std::function<void(Tween&)>& action);
};

}  // namespace hl
