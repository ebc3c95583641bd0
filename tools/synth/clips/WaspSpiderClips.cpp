/*
 * Builds three creature sounds sample by sample, each by summing a pitched or clicking source with
 * filtered noise and returning the buffer as an effect clip under its file name. The noise
 * generator, filters and phase counters are local to each call, so rendering one clip doesn't
 * disturb another. Within a call they carry over from sample to sample, so the loops have to run
 * in time order.
 */
#include <cmath>

#include "../BiquadFilter.h"
#include "../Envelope.h"
#include "../InsectBuzz.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// The wasp spits a drop: a short angry buzz that bends down into a wet "pfft".
Clip RenderWaspShootClip() {
    Samples out(SecondsToSamples(0.32));
    NoiseGenerator noise(0x3A5Fu);
    InsectBuzz buzzing({900.0, 1.1, 0.6, 0.4, 41.0, 0.6, 0.25});
    BiquadFilter spit = BiquadFilter::BandPass(2600.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // The pitch falls in a straight line from 300 to 180 over the first 0.18 s, then holds: at
        // t = 0.09 it is 240.
        const double frequency = 300.0 - 120.0 * std::min(1.0, t / 0.18);
        double sample = buzzing.Next(t, frequency, AttackRamp(t, 0.01) * ReleaseRamp(t, 0.12, 0.1));
        const double since = t - 0.1;
        if (since >= 0.0) sample += Struck(0.8, since, 0.004, 0.05) * spit.Process(noise.NextBipolar());
        out[i] = static_cast<float>(sample);
    }
    return {"wasp_shoot.wav", ClipKind::Effect, out, {}};
}

// The spider bites: two quick dry clicks of its fangs over a low crunch.
Clip RenderSpiderBiteClip() {
    Samples out(SecondsToSamples(0.3));
    NoiseGenerator noise(0x51D3u);
    BiquadFilter crunch = BiquadFilter::LowPass(1400.0, 0.9);
    BiquadFilter click = BiquadFilter::HighPass(3000.0, 0.7);
    const double clicks[] = {0.0, 0.07};
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        double sample = 0.0;
        for (const double at : clicks) {
            const double since = t - at;
            if (since < 0.0) continue;
            // Both clicks share one filter and one noise stream. From 0.07 s on, each sample takes
            // two noise values here and a third for the crunch, so reordering these draws changes
            // the sound.
            sample += Struck(0.7, since, 0.001, 0.008) * click.Process(noise.NextBipolar());
        }
        const double since = t - 0.07;
        if (since >= 0.0) {
            // The phase is accumulated because the pitch glides from 140 to 80 in 0.1 s;
            // multiplying the current pitch by the time would bend it wrongly.
            thumpPhase = WrapPhase(thumpPhase + (140.0 - 60.0 * std::min(1.0, since / 0.1)) /
                                                    _constSampleRate);
            sample += Struck(0.6, since, 0.003, 0.06) *
                      (0.6 * SineAt(thumpPhase) + 0.4 * crunch.Process(noise.NextBipolar()));
        }
        out[i] = static_cast<float>(sample);
    }
    return {"spider_bite.wav", ClipKind::Effect, out, {}};
}

// The spider lets itself down: a soft descending whistle of silk paying out, with a faint rustle.
Clip RenderSpiderDropClip() {
    Samples out(SecondsToSamples(0.7));
    NoiseGenerator noise(0x7E11u);
    BiquadFilter rustle = BiquadFilter::BandPass(5200.0, 1.4);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // The whistle falls exponentially, from 1500 to about 857 halfway and 489 at the end.
        const double frequency = 1500.0 * std::exp(-1.6 * t);
        phase = WrapPhase(phase + frequency / _constSampleRate);
        const double level = AttackRamp(t, 0.03) * ReleaseRamp(t, 0.45, 0.25);
        const double sample =
            level * (0.45 * SineAt(phase) + 0.2 * rustle.Process(noise.NextBipolar()));
        out[i] = static_cast<float>(sample);
    }
    return {"spider_drop.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
