#pragma once

#include <string>

#include "SynthTypes.h"

namespace hivelark::synth {

enum class ClipKind { Effect, Music };

// A finished piece of audio and the file it is written to. `right` is empty for mono clips.
struct Clip {
    std::string fileName;
    ClipKind kind = ClipKind::Effect;
    Samples left;
    Samples right;

    bool IsStereo() const { return !right.empty(); }
    std::size_t FrameCount() const { return left.size(); }
    double DurationSeconds() const { return SampleToSeconds(left.size()); }
};

}  // namespace hivelark::synth
