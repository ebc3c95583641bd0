/*
 * Synthesises percussion hits as separate sample buffers. Each voice works out a level per sample
 * from a short attack, an exponential decay and a closing release, then applies it to sines or to
 * filtered noise. The noise voices draw one value per sample from the caller's generator, so
 * voices sharing a generator take successive values from it.
 */
#include "DrumVoices.h"

#include <cmath>

#include "BiquadFilter.h"
#include "Envelope.h"
#include "Oscillator.h"

namespace hivelark::synth {

Samples RenderKick(double velocity) {
    Samples out(SecondsToSamples(0.45));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // A quick downward pitch sweep gives the thump without a hard click.
        const double frequency = 52.0 + 100.0 * ExpDecay(t, 0.028);
        // The pitch moves with every sample, so the phase is summed step by step; multiplying the
        // current frequency by t would distort the sweep. It falls from 152 Hz to about 55 Hz
        // after 0.1 s.
        phase = WrapPhase(phase + frequency / _constSampleRate);
        // The release ends at 0.45 s, the length of the buffer, so the two must be changed
        // together or the sound is cut off.
        const double level = AttackRamp(t, 0.0015) * ExpDecay(t, 0.16) * ReleaseRamp(t, 0.4, 0.05);
        out[i] = static_cast<float>(velocity * level * SineAt(phase));
    }
    return out;
}

Samples RenderClap(double velocity, NoiseGenerator& noise) {
    Samples out(SecondsToSamples(0.32));
    BiquadFilter body;
    body.SetBandPass(1300.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Three hands a few milliseconds apart, then the room.
        double level = 0.0;
        // The bursts start at 0, 11 and 22 ms. Each has decayed to about 0.16 when the next
        // begins, which keeps them distinct, and the longer tail enters at 30 ms.
        for (int hand = 0; hand < 3; ++hand) {
            const double start = 0.011 * hand;
            if (t >= start) level += AttackRamp(t - start, 0.0008) * ExpDecay(t - start, 0.006);
        }
        if (t >= 0.03) level += 0.6 * ExpDecay(t - 0.03, 0.07);
        level *= ReleaseRamp(t, 0.27, 0.05);
        out[i] = static_cast<float>(velocity * 4.0 * level) * body.Process(noise.NextBipolar());
    }
    return out;
}

Samples RenderHat(double velocity, double decaySeconds, NoiseGenerator& noise) {
    // After six decay times the exponential is down to about 0.0025. A hat with a 0.03 s decay
    // lasts 0.18 s, the last 0.036 s of it under the release.
    Samples out(SecondsToSamples(decaySeconds * 6.0));
    BiquadFilter sizzle;
    sizzle.SetHighPass(7000.0, 0.7);
    const double end = SampleToSeconds(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double level = AttackRamp(t, 0.0006) * ExpDecay(t, decaySeconds) *
                             ReleaseRamp(t, end * 0.8, end * 0.2);
        out[i] = static_cast<float>(2.5 * velocity * level) * sizzle.Process(noise.NextBipolar());
    }
    return out;
}

Samples RenderShaker(double velocity, NoiseGenerator& noise) {
    Samples out(SecondsToSamples(0.14));
    BiquadFilter grains;
    grains.SetBandPass(5500.0, 1.4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double level = AttackRamp(t, 0.008) * ExpDecay(t, 0.03) * ReleaseRamp(t, 0.11, 0.03);
        out[i] = static_cast<float>(velocity * 1.5 * level) * grains.Process(noise.NextBipolar());
    }
    return out;
}

Samples RenderWoodBlock(double velocity) {
    Samples out(SecondsToSamples(0.15));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Fixed pitches let the phase come straight from t. The upper partial is not a whole
        // multiple of 900 Hz and dies away sooner, so it colours the strike more than the ring.
        const double tone = SineAt(WrapPhase(900.0 * t)) * ExpDecay(t, 0.03) +
                            0.4 * SineAt(WrapPhase(2350.0 * t)) * ExpDecay(t, 0.012);
        out[i] = static_cast<float>(velocity * AttackRamp(t, 0.0007) * ReleaseRamp(t, 0.12, 0.03) *
                                    tone);
    }
    return out;
}

Samples RenderCymbal(double velocity, double decaySeconds, NoiseGenerator& noise) {
    Samples out(SecondsToSamples(decaySeconds * 5.0));
    BiquadFilter shimmer;
    shimmer.SetHighPass(4500.0, 0.6);
    BiquadFilter top;
    top.SetLowPass(12000.0, 0.6);
    const double end = SampleToSeconds(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Five decay times still leave about 0.0067 of the level, so the release covers the last
        // 30 percent to bring it smoothly down.
        const double level =
            AttackRamp(t, 0.002) * ExpDecay(t, decaySeconds) * ReleaseRamp(t, end * 0.7, end * 0.3);
        out[i] = static_cast<float>(velocity * level) *
                 top.Process(shimmer.Process(noise.NextBipolar()));
    }
    return out;
}

}  // namespace hivelark::synth
