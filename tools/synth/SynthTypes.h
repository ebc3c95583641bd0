#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace hivelark::synth {

// Every clip is rendered and written at CD rate; the game mixes at the same rate.
inline constexpr int _constSampleRate = 44100;
inline constexpr double _constPi = 3.14159265358979323846;
inline constexpr double _constTwoPi = 2.0 * _constPi;

// One channel of audio, nominally in [-1, 1] before mastering.
using Samples = std::vector<float>;

inline std::size_t SecondsToSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * _constSampleRate));
}

inline double SampleToSeconds(std::size_t index) {
    return static_cast<double>(index) / _constSampleRate;
}

// Adds `voice` into `target` from `start`, scaled by `gain`; samples past the end are dropped.
inline void MixInto(Samples& target, const Samples& voice, std::size_t start, float gain) {
    for (std::size_t i = 0; i < voice.size() && start + i < target.size(); ++i) {
        target[start + i] += voice[i] * gain;
    }
}

}  // namespace hivelark::synth
