/*
 * Each channel runs through its own delay lines, sample by sample: the combs build the decaying
 * echoes and the all-passes then smear them. The lines keep their contents between passes and
 * between calls to Process, so a looping input can feed its own start, and a reused object begins
 * with whatever tail is left.
 */
#include "StereoReverb.h"

namespace hivelark::synth {
namespace {

// Delays in samples, unequal so that the echoes of the combs don't pile up on the same instants.
constexpr std::size_t _constCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::size_t _constAllPassLengths[] = {556, 441};
constexpr std::size_t _constStereoSpread = 23;

}  // namespace

// A roomSize from 0 to 1 gives a feedback of 0.7 to 0.98; it must stay below 1 for the tail to die
// away.
StereoReverb::StereoReverb(double roomSize, double damping)
    : _feedback(static_cast<float>(0.7 + 0.28 * roomSize)), _damping(static_cast<float>(damping)) {
    for (const std::size_t length : _constCombLengths) {
        _left.combs.push_back({std::vector<float>(length, 0.0f)});
        _right.combs.push_back({std::vector<float>(length + _constStereoSpread, 0.0f)});
    }
    for (const std::size_t length : _constAllPassLengths) {
        _left.allPasses.push_back({std::vector<float>(length, 0.0f)});
        _right.allPasses.push_back({std::vector<float>(length + _constStereoSpread, 0.0f)});
    }
}

float StereoReverb::ProcessChannel(Channel& channel, float input) {
    float sum = 0.0f;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.buffer[comb.index];
        // One-pole low-pass inside the feedback loop: each trip round loses more treble, and a
        // higher damping darkens the tail faster.
        comb.filterState = delayed * (1.0f - _damping) + comb.filterState * _damping;
        // Written after the old value was read, so the delay is the full buffer length.
        comb.buffer[comb.index] = input + comb.filterState * _feedback;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += delayed;
    }
    float output = sum / static_cast<float>(channel.combs.size());
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.buffer[pass.index];
        pass.buffer[pass.index] = output + delayed * 0.5f;
        pass.index = (pass.index + 1) % pass.buffer.size();
        output = delayed - output;
    }
    return output;
}

StereoMixBus StereoReverb::Process(const StereoMixBus& input) {
    StereoMixBus wet(input.Length(), input.IsLooping());
    // The first pass only fills the delay lines; the second overwrites its output.
    const int passes = input.IsLooping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < input.Length(); ++i) {
            wet.Left()[i] = ProcessChannel(_left, input.Left()[i]);
            wet.Right()[i] = ProcessChannel(_right, input.Right()[i]);
        }
    }
    return wet;
}

}  // namespace hivelark::synth
