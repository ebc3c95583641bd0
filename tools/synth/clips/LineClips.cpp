/*
 * Synthesizes one effect in a single pass: filtered noise rises until the landing time, where a
 * falling sine takes over, and a wood block is mixed in afterwards. Both loop stages add to the
 * buffer because they overlap for 50 ms.
 */
#include <cmath>

#include "../BiquadFilter.h"
#include "../DrumVoices.h"
#include "../Envelope.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// The drawn line becomes solid: a short rising whoosh that lands in a soft wooden thunk.
Clip RenderLineFinishedClip() {
    constexpr double landing = 0.22;
    Samples out(SecondsToSamples(0.62));
    NoiseGenerator noise(0x11AEu);
    BiquadFilter air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // The gate closes exactly where the release ramp ends, so the noise is already silent when
        // it stops.
        if (t < landing + 0.05) {
            const double progress = std::min(1.0, t / landing);
            // Equal time steps multiply the centre frequency equally: 450 Hz at the start, about
            // 1100 Hz halfway and 2700 Hz at the landing.
            if (i % 8 == 0) air.SetBandPass(450.0 * std::pow(6.0, progress), 1.4);
            const double swell = std::sin(0.5 * _constPi * progress);
            const double level = 0.55 * swell * swell * ReleaseRamp(t, landing, 0.05);
            out[i] += static_cast<float>(level) * air.Process(noise.NextBipolar());
        }
        if (t >= landing) {
            const double since = t - landing;
            // The frequency term falls from 212 towards 82 Hz.
            const double frequency = 82.0 + 130.0 * ExpDecay(since, 0.03);
            const double thunk = SineAt(WrapPhase(frequency * since)) * AttackRamp(since, 0.002) *
                                 ExpDecay(since, 0.08);
            out[i] += static_cast<float>(0.6 * thunk);
        }
    }
    // A hollow knock gives the thunk a friendly, toy-like edge.
    const Samples knock = RenderWoodBlock(0.5);
    MixInto(out, knock, SecondsToSamples(landing), 1.0f);
    return {"line_finished.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
