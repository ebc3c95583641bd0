#pragma once
// A timeline of tweens and callbacks, played as one tween.
//
// Steps sit at fixed times: Append puts a tween after everything so far, Join starts it with
// the previous step, Insert(atTime) places it anywhere (even before 0: it is then part-way
// through when the sequence starts). Steps that overlap are applied in order of their start
// time, so on a shared property the later one wins. The sequence's own ease maps its whole
// timeline and defaults to Linear; every step keeps its own ease (the library default if none).
// Steps start (read their start values) when the playhead first reaches them. Endless loops of
// a step are played once. Looping the sequence with Restart jumps every step back to its start.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace hl {

using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    static SequencePtr Create();

    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atTime, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float atTime, std::function<void()> callback);

    bool ContainsTarget(const void* key) const override;

protected:
    void Render(double visual, int loop, bool fireCallbacks) override;
    void OnRewound() override { _isAtPassStart = true; }
    void OnKilled() override;

private:
    Sequence() = default;
    struct Step {
        double start = 0;
        TweenPtr tween;                  // or
        std::function<void()> callback;  // a callback at `start`
        long order = 0;
    };
    SequencePtr Self();
    void AddStep(Step step);
    void MoveStep(Step& step, double local, bool fireCallbacks);
    void Sweep(double from, double to, bool fireCallbacks);

    std::vector<Step> _steps;  // sorted by start, then by insertion
    double _lastInsertTime = 0;
    double _shown = 0;  // eased timeline position currently shown
    bool _isAtPassStart = true;
    long _nextOrder = 0;
};

}  // namespace hl
