#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "SynthTypes.h"

namespace hivelark::synth {

// Just enough spectral analysis to check the clips by eye: we cannot listen to them in the
// build, so the --stats report shows where energy sits and which notes are present.
class FrequencyAnalyser {
public:
    // Magnitudes of a Hann-windowed frame (size a power of two) starting at `start`; bin k is
    // k * sampleRate / size Hz. Samples past the end count as silence.
    static std::vector<double> Magnitudes(const Samples& signal, std::size_t start,
                                          std::size_t size);

    // Frequency of the strongest bin above 40 Hz in the frame.
    static double DominantFrequency(const Samples& signal, std::size_t start, std::size_t size);

    // Share of energy per pitch class (C = 0) between 80 Hz and 2 kHz over the whole signal.
    static std::array<double, 12> Chroma(const Samples& signal);

    // Share of energy below 250 Hz, 250 Hz to 2.5 kHz and above 2.5 kHz.
    static std::array<double, 3> BandShares(const Samples& signal);
};

}  // namespace hivelark::synth
