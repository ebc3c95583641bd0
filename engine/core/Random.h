#pragma once
// The one seedable random generator of the engine. Implemented on the raw output of a Mersenne
// twister so that a seed gives the same numbers on every platform.
#include <cstdint>
#include <random>

namespace hl {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform over the closed range [min, max].
    static float Range(float min, float max);
    // Uniform over [min, max): the upper bound is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform over [0, 1].
    static float Value();
    // A second stream, seeded with the first, for looks only (particles): effects that play or
    // not never change the numbers the play draws.
    static float EffectRange(float min, float max);

private:
    static std::mt19937& Engine();
    static std::mt19937& EffectEngine();
};

}  // namespace hl
