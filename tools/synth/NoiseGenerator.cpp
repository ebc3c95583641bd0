/*
 * Each draw advances one 32-bit xorshift state, so the order of calls decides which value a caller
 * gets.
 */
#include "NoiseGenerator.h"

namespace hivelark::synth {

// Shifts and xors can't leave zero, so a zero seed becomes a fixed nonzero one.
NoiseGenerator::NoiseGenerator(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

std::uint32_t NoiseGenerator::NextBits() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

float NoiseGenerator::NextUnit() {
    // The top 24 bits fit a float's mantissa exactly.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

float NoiseGenerator::NextBipolar() {
    return NextUnit() * 2.0f - 1.0f;
}

}  // namespace hivelark::synth
