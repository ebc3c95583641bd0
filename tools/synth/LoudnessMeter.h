#pragma once

#include "Clip.h"

namespace hivelark::synth {

// Loudness in the spirit of the broadcast LUFS measure: a K-weighting (low cut plus a gentle
// presence lift, so rumble counts less than the range the ear is keen on) and the mean square
// summed over channels. Mono clips are measured as played on both speakers.
class LoudnessMeter {
public:
    // Over the whole clip; used for music.
    static double IntegratedLufs(const Clip& clip);
    // The loudest 400 ms window (the whole clip if shorter); used for effects, whose
    // loudness is what the player hears while they sound.
    static double MaxMomentaryLufs(const Clip& clip);

    static double PeakDbfs(const Clip& clip);
    static double RmsDbfs(const Clip& clip);
};

double AmplitudeToDb(double amplitude);
double DbToAmplitude(double db);

}  // namespace hivelark::synth
