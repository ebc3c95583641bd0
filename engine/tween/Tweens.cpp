#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace hl {
namespace {
struct Registry {
    std::vector<TweenPtr> tweens;
    Ease defaultEase = Ease::OutQuad;
    bool isHooked = false;
    int walkDepth = 0;  // walks over `tweens` under way; dead tweens leave after the outermost
};
Registry& R() {
    static Registry r;
    return r;
}

class NothingTrack : public TweenTrack {
public:
    void Startup() override {}
    void Apply(float, float, Ease, float, int) override {}
};

// Calls action on each top-level tween alive when the walk began, by index: tweens made by the
// callbacks it runs are appended and wait for the next walk, and none leaves the list before the
// outermost walk is over.
template <typename Action>
int Walk(Action action) {
    Registry& r = R();
    r.walkDepth++;
    int count = 0;
    for (std::size_t i = 0, n = r.tweens.size(); i < n; ++i) {
        TweenPtr t = r.tweens[i];  // the list may grow (and move) during the call
        if (!t->IsActive() || t->IsInSequence()) continue;
        if (action(*t)) count++;
    }
    if (--r.walkDepth == 0)
        std::erase_if(r.tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
    return count;
}
}  // namespace

Ease Tweens::DefaultEase() {
    return R().defaultEase;
}
void Tweens::SetDefaultEase(Ease ease) {
    R().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

void Tweens::Add(TweenPtr tween) {
    Registry& r = R();
    if (!r.isHooked) {
        r.isHooked = true;
        FrameHooks::Add(
            FrameStage::AfterUpdate, [] { Tweens::UpdateAll(); }, 0);
    }
    r.tweens.push_back(std::move(tween));
}

void Tweens::UpdateAll() {
    // Tweens made by callbacks start next frame.
    const long frame = Time::frameCount();
    Walk([frame](Tween& t) {
        float dt = 0;
        if (t.createdFrame() != frame)
            dt = t.isIndependentUpdate() ? Time::unscaledDeltaTime() : Time::deltaTime();
        t.Advance(dt);
        return true;
    });
}

int Tweens::ForTarget(const void* target, const std::function<void(Tween&)>& action) {
    if (!target) return 0;
    return Walk([&](Tween& t) {
        if (!t.ContainsTarget(target)) return false;
        action(t);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    return Walk([complete](Tween& t) {
        t.Kill(complete);
        return true;
    });
}

int Tweens::Kill(const void* target, bool complete) {
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}
int Tweens::Rewind(const void* target, bool includeDelay) {
    return ForTarget(target, [includeDelay](Tween& t) { t.Rewind(includeDelay); });
}
int Tweens::SmoothRewind(const void* target) {
    return ForTarget(target, [](Tween& t) { t.SmoothRewind(); });
}
int Tweens::Complete(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}
int Tweens::Pause(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int Tweens::Play(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

bool Tweens::IsTweening(const void* target) {
    for (auto& t : R().tweens)
        if (t->IsPlaying() && !t->IsInSequence() && t->ContainsTarget(target)) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : R().tweens)
        if (t->IsActive() && !t->IsInSequence()) n++;
    return n;
}

TweenPtr Tweens::Delay(float seconds) {
    return Tweener::Create(std::make_unique<NothingTrack>(), seconds)->SetEase(Ease::Linear);
}

}  // namespace hl
