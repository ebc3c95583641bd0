#pragma once

#include <cstddef>
#include <vector>

#include "StereoMixBus.h"

namespace hivelark::synth {

// A small room: parallel damped combs into series all-passes per channel, with slightly
// different lengths left and right for width.
class StereoReverb {
public:
    StereoReverb(double roomSize, double damping);

    // Returns the wet signal of `input`. For a looping bus the input is run through twice and
    // only the second pass is kept, so the tail of the end is already present at the start.
    StereoMixBus Process(const StereoMixBus& input);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float filterState = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };

    float ProcessChannel(Channel& channel, float input);

    Channel _left;
    Channel _right;
    float _feedback;
    float _damping;
};

}  // namespace hivelark::synth
