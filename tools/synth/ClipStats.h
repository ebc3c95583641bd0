#pragma once

#include <ostream>

#include "Clip.h"

namespace hivelark::synth {

// Prints what a listener would want to know about a finished clip: length, level, loudness,
// where its energy sits, how pitch and level move over time and, for music, which notes it
// uses and whether its loop point is smooth.
class ClipStats {
public:
    static void Print(const Clip& clip, double appliedGain, std::ostream& out);

    // |last - first| across the loop point relative to the 99.9th percentile of neighbouring
    // sample steps within the clip; around 1 or below means the seam is as smooth as the music.
    static double LoopSeamRatio(const Clip& clip);
};

}  // namespace hivelark::synth
