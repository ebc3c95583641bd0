#pragma once

#include <cmath>

#include "SynthTypes.h"

// Waveforms evaluated at a phase in [0, 1). Saw and square use polyBLEP corrections so the
// bright fanfare tones do not alias into whistles.
namespace hivelark::synth {

inline double WrapPhase(double phase) {
    return phase - std::floor(phase);
}

inline float SineAt(double phase) {
    return static_cast<float>(std::sin(_constTwoPi * phase));
}

inline float TriangleAt(double phase) {
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

// `phaseStep` is the phase advance per sample (frequency / sample rate).
inline double PolyBlep(double phase, double phaseStep) {
    if (phase < phaseStep) {
        const double t = phase / phaseStep;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - phaseStep) {
        const double t = (phase - 1.0) / phaseStep;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline float SawAt(double phase, double phaseStep) {
    return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, phaseStep));
}

inline float SquareAt(double phase, double phaseStep) {
    const double naive = phase < 0.5 ? 1.0 : -1.0;
    return static_cast<float>(naive + PolyBlep(phase, phaseStep) -
                              PolyBlep(WrapPhase(phase + 0.5), phaseStep));
}

}  // namespace hivelark::synth
