/*
 * Draws numbers from two Mersenne twisters that share a seed but advance separately, so within
 * each stream the order and number of draws decide what follows.
 */
#include "engine/core/Random.h"

namespace hl {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

std::mt19937& Random::EffectEngine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
    EffectEngine().seed(seed);
}

namespace {
// 2^24 + 1 equally likely steps, both ends included.
float UnitValue(std::mt19937& engine) {
    // A float holds every integer up to 2^24 exactly, so k converts without rounding.
    constexpr std::uint32_t steps = 1u << 24;
    std::uint32_t k = engine() % (steps + 1);
    return static_cast<float>(k) / static_cast<float>(steps);
}
}  // namespace

float Random::Value() { return UnitValue(Engine()); }

float Random::EffectRange(float min, float max) {
    return min + (max - min) * UnitValue(EffectEngine());
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    // Returns without drawing, so the stream does not advance.
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps the distribution exactly uniform.
    std::uint64_t limit = (0x100000000ull / span) * span;
    // For span 10 the limit is 4294967290, so the top 6 raw values are redrawn.
    std::uint64_t r;
    do {
        r = Engine()();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace hl
