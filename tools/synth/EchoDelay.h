#pragma once

#include <cstddef>

#include "StereoMixBus.h"

namespace hivelark::synth {

// Ping-pong echo with a darkening feedback path, for the lead lines.
class EchoDelay {
public:
    EchoDelay(double delaySeconds, double feedback);

    // Returns the echoes only. Looping buses are run twice, like the reverb, so echoes of the
    // last bar already sound at the start.
    StereoMixBus Process(const StereoMixBus& input) const;

private:
    std::size_t _delaySamples;
    float _feedback;
};

}  // namespace hivelark::synth
