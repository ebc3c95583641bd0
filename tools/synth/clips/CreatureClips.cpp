/*
 * Builds two effect clips one sample at a time, each loop summing enveloped tones and filtered
 * noise into a mono buffer. The filters and the zip's phase live outside the loops because they
 * carry state from one sample to the next, so samples have to be computed in order.
 */
#include <cmath>

#include "../BiquadFilter.h"
#include "../Envelope.h"
#include "../InsectBuzz.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// A bee dives in buzzing (a fluttering saw whose pitch climbs) and stings with a quick "zip".
Clip RenderBeeStingClip() {
    constexpr double stingAt = 0.26;
    Samples out(SecondsToSamples(0.48));
    InsectBuzz buzzing({1100.0, 0.8, 0.65, 0.35, 32.0, 0.7, 0.3});
    BiquadFilter soften = BiquadFilter::LowPass(3800.0, 0.7);
    double zipPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Pitch climbs in a straight line from 210 Hz to 330 Hz at the sting and then holds;
        // halfway, at 0.13 s, it is 270 Hz.
        const double frequency = 210.0 + 120.0 * std::min(1.0, t / stingAt);
        const double buzz =
            buzzing.Next(t, frequency, AttackRamp(t, 0.03) * ReleaseRamp(t, stingAt + 0.02, 0.12));
        double zip = 0.0;
        if (t >= stingAt) {
            const double since = t - stingAt;
            // The zip slides from 1300 to 2700 Hz within 50 ms, so its phase is summed step by
            // step and stays continuous while the pitch moves.
            zipPhase = WrapPhase(zipPhase + (1300.0 + 1400.0 * std::min(1.0, since / 0.05)) /
                                                _constSampleRate);
            zip = StruckSine(0.5, zipPhase, since, 0.002, 0.045);
        }
        out[i] = soften.Process(static_cast<float>(buzz + zip));
    }
    return {"bee_sting.wav", ClipKind::Effect, out, {}};
}

// A wet splat with a few rising bubbles and a faint fizz.
Clip RenderPoisonSplashClip() {
    Samples out(SecondsToSamples(0.6));
    NoiseGenerator noise(0x5B1Au);
    BiquadFilter splat = BiquadFilter::LowPass(1700.0, 0.8);
    BiquadFilter fizz = BiquadFilter::HighPass(4200.0, 0.7);
    struct Bubble {
        double start;
        double fromHz;
        double toHz;
    };
    const Bubble bubbles[] = {
        {0.02, 320.0, 820.0}, {0.11, 420.0, 1050.0}, {0.2, 360.0, 900.0}, {0.31, 500.0, 1200.0}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Splat and fizz each draw their own noise value, so the two layers are not filtered
        // copies of one signal.
        double sample = Struck(0.9, t, 0.002, 0.05) * splat.Process(noise.NextBipolar());
        sample += 0.12 * AttackRamp(t - 0.03, 0.03) * ExpDecay(t, 0.14) *
                  fizz.Process(noise.NextBipolar());
        for (const Bubble& bubble : bubbles) {
            const double since = t - bubble.start;
            if (since < 0.0 || since > 0.12) continue;
            // Phase of a sine whose frequency rises exponentially from fromHz to toHz over 40 ms.
            const double rate = std::log(bubble.toHz / bubble.fromHz) / 0.04;
            // Integrating the frequency gives the phase in cycles, so no bubble needs a running
            // phase. For the first one rate is ln(820 / 320) / 0.04, about 23.5, giving 500 /
            // 23.5, about 21.3 cycles, by 40 ms. The second branch continues from that count at
            // toHz, so the wave does not jump.
            const double swept = since < 0.04
                                     ? bubble.fromHz * (std::exp(rate * since) - 1.0) / rate
                                     : bubble.fromHz * (std::exp(rate * 0.04) - 1.0) / rate +
                                           bubble.toHz * (since - 0.04);
            sample += StruckSine(0.35, WrapPhase(swept), since, 0.003, 0.025);
        }
        out[i] = static_cast<float>(sample);
    }
    return {"poison_splash.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
