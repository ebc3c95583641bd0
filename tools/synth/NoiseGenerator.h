#pragma once

#include <cstdint>

namespace hivelark::synth {

// Small xorshift generator: the same seed gives the same noise on every platform and run,
// which keeps the rendered files byte-identical (library distributions are not portable).
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed);

    // Uniform in [-1, 1).
    float NextBipolar();
    // Uniform in [0, 1).
    float NextUnit();

private:
    std::uint32_t NextBits();

    std::uint32_t _state;
};

}  // namespace hivelark::synth
