/*
 * Runs a stereo bus through two delay lines that feed each other and returns the echoes in a new
 * bus. The lines and filters are local to each call, so an instance holds just its settings and
 * one bus cannot leave echoes in the next.
 */
#include "EchoDelay.h"

#include <vector>

#include "BiquadFilter.h"

namespace hivelark::synth {

// The extra sample keeps the lines from being empty at a delay of 0, where wrapping the index
// would divide by zero.
EchoDelay::EchoDelay(double delaySeconds, double feedback)
    : _delaySamples(SecondsToSamples(delaySeconds) + 1), _feedback(static_cast<float>(feedback)) {}

StereoMixBus EchoDelay::Process(const StereoMixBus& input) const {
    StereoMixBus wet(input.Length(), input.IsLooping());
    std::vector<float> left(_delaySamples, 0.0f);
    std::vector<float> right(_delaySamples, 0.0f);
    BiquadFilter darkenLeft;
    BiquadFilter darkenRight;
    darkenLeft.SetLowPass(3500.0, 0.6);
    darkenRight.SetLowPass(3500.0, 0.6);
    std::size_t index = 0;
    // On a looping bus the first pass fills the delay lines, and the second overwrites its output
    // with echoes already ringing.
    const int passes = input.IsLooping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < input.Length(); ++i) {
            const float outLeft = left[index];
            const float outRight = right[index];
            // Mono input enters on the left; each repeat crosses to the other side.
            const float mono = 0.5f * (input.Left()[i] + input.Right()[i]);
            left[index] = mono + darkenLeft.Process(outRight * _feedback);
            right[index] = darkenRight.Process(outLeft * _feedback);
            index = (index + 1) % _delaySamples;
            wet.Left()[i] = outLeft;
            wet.Right()[i] = outRight;
        }
    }
    return wet;
}

}  // namespace hivelark::synth
