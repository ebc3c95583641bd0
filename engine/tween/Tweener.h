#pragma once
// A tween of one value: a track (what moves) played over a duration with an ease.
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace hl {

class Tweener : public Tween {
public:
    // Makes a tween and hands it to the library, which starts updating it.
    static std::shared_ptr<Tweener> Create(std::unique_ptr<TweenTrack> track, float duration);

    TweenPtr SetRelative(bool isRelative = true) override;
    TweenTrack* track() const { return _track.get(); }

protected:
    void Startup() override;
    void Render(double visual, int loop, bool fireCallbacks) override;

private:
    Tweener() = default;
    std::unique_ptr<TweenTrack> _track;
};

}  // namespace hl
