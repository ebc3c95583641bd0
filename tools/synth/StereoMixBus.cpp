/*
 * Voices are panned and summed into two equal-length channels without limiting, so the sums may
 * pass 1.
 */
#include "StereoMixBus.h"

#include <algorithm>
#include <cmath>

namespace hivelark::synth {

StereoMixBus::StereoMixBus(std::size_t length, bool isLooping)
    : _left(length, 0.0f), _right(length, 0.0f), _isLooping(isLooping) {}

void StereoMixBus::Add(const Samples& voice, std::size_t start, float gain, float pan) {
    // Pan maps to an angle from 0 to a quarter turn. The factor sqrt(2) makes both gains equal
    // `gain` at the centre, while a hard-panned side gets about 1.41 times as much.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * _constPi / 4.0;
    const auto leftGain = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    const auto rightGain = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    const std::size_t length = Length();
    if (length == 0) return;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t index = start + i;
        if (index >= length) {
            if (!_isLooping) break;
            // The modulo also handles voices longer than the bus, which wrap several times.
            index %= length;
        }
        _left[index] += voice[i] * leftGain;
        _right[index] += voice[i] * rightGain;
    }
}

void StereoMixBus::AddBus(const StereoMixBus& other, float gain) {
    const std::size_t count = std::min(Length(), other.Length());
    for (std::size_t i = 0; i < count; ++i) {
        _left[i] += other._left[i] * gain;
        _right[i] += other._right[i] * gain;
    }
}

}  // namespace hivelark::synth
