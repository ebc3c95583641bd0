#pragma once

#include <cstddef>

#include "SynthTypes.h"

namespace hivelark::synth {

// A stereo track of fixed length. A looping bus wraps note tails past its end back to its
// start, so the last bar rings on into the first and the loop point has no seam.
class StereoMixBus {
public:
    StereoMixBus(std::size_t length, bool isLooping);

    // Equal-power pan: -1 left, 0 centre, 1 right.
    void Add(const Samples& voice, std::size_t start, float gain, float pan);
    void AddBus(const StereoMixBus& other, float gain);

    Samples& Left() { return _left; }
    Samples& Right() { return _right; }
    const Samples& Left() const { return _left; }
    const Samples& Right() const { return _right; }
    std::size_t Length() const { return _left.size(); }
    bool IsLooping() const { return _isLooping; }

private:
    Samples _left;
    Samples _right;
    bool _isLooping;
};

}  // namespace hivelark::synth
