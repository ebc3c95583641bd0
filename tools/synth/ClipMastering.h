#pragma once

#include "Clip.h"

namespace hivelark::synth {

// Brings every clip to a shared loudness so music and effects sit together, without letting
// any peak above the ceiling (about -1 dBFS, well clear of full scale after rounding).
class ClipMastering {
public:
    static constexpr double _constPeakCeilingDb = -1.0;
    static constexpr double _constMusicLufs = -16.0;
    static constexpr double _constEffectLufs = -14.0;

    // Trims an effect's silent tail and fades its last milliseconds so it never ends on a step.
    static void FinishEffect(Clip& clip);

    // Scales the clip towards its loudness target, capped by the peak ceiling; returns the gain.
    static double Normalise(Clip& clip);
};

}  // namespace hivelark::synth
