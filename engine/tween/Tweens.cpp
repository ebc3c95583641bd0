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

void Compact() {
    auto& v = R().tweens;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); }),
            v.end());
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
    auto snapshot = R().tweens;  // tweens made by callbacks start next frame
    long frame = Time::frameCount();
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsInSequence()) continue;
        float dt = 0;
        if (t->createdFrame() != frame)
            dt = t->isIndependentUpdate() ? Time::unscaledDeltaTime() : Time::deltaTime();
        t->Advance(dt);
    }
    Compact();
}

int Tweens::ForTarget(const void* target, const std::function<void(Tween&)>& action) {
    if (!target) return 0;
    auto snapshot = R().tweens;
    int count = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsInSequence() || !t->ContainsTarget(target)) continue;
        action(*t);
        count++;
    }
    Compact();
    return count;
}

int Tweens::KillAll(bool complete) {
    auto snapshot = R().tweens;
    int count = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsInSequence()) continue;
        t->Kill(complete);
        count++;
    }
    Compact();
    return count;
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
