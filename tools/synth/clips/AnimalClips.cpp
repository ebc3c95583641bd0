#include <cmath>

#include "../BiquadFilter.h"
#include "../Envelope.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// The crocodile snaps: a low growl that swells, then the jaws clap shut twice, wood on wood.
Clip RenderCrocodileSnapClip() {
    constexpr double clapAt[] = {0.16, 0.3};
    Samples out(SecondsToSamples(0.62));
    NoiseGenerator noise(0xC20Cu);
    BiquadFilter growlFilter = BiquadFilter::LowPass(520.0, 1.1);
    BiquadFilter clapFilter = BiquadFilter::BandPass(1250.0, 1.4);
    double growlPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double frequency = 70.0 + 18.0 * std::sin(_constTwoPi * 7.0 * t);
        const double step = frequency / _constSampleRate;
        growlPhase = WrapPhase(growlPhase + step);
        const double growlLevel = AttackRamp(t, 0.08) * ReleaseRamp(t, 0.2, 0.25);
        double sample = 0.6 * growlLevel * growlFilter.Process(SawAt(growlPhase, step));
        const float white = noise.NextBipolar();
        for (double at : clapAt) {
            const double since = t - at;
            if (since < 0.0) continue;
            // A knock: a falling tone under a short burst of band-passed noise.
            sample += Struck(0.9, since, 0.001, 0.012) * clapFilter.Process(white);
            sample += StruckSine(0.5, WrapPhase((420.0 - 200.0 * std::min(1.0, since / 0.04)) * since),
                                 since, 0.001, 0.03);
        }
        out[i] = static_cast<float>(sample);
    }
    return {"crocodile_snap.wav", ClipKind::Effect, out, {}};
}

// The beetle heaves with its horn: a rising creak and a soft thump as the load shifts.
Clip RenderBeetleLiftClip() {
    constexpr double thumpAt = 0.24;
    Samples out(SecondsToSamples(0.45));
    NoiseGenerator noise(0xBEE7u);
    BiquadFilter creak;
    double creakPhase = 0.0;
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // A creak is a train of tiny clicks whose rate rises: a scrape that climbs in pitch.
        const double rate = 40.0 + 120.0 * std::min(1.0, t / thumpAt);
        creakPhase = WrapPhase(creakPhase + rate / _constSampleRate);
        if (i % 32 == 0) creak.SetBandPass(700.0 + 900.0 * std::min(1.0, t / thumpAt), 2.0);
        const double click = creakPhase < 0.08 ? 1.0 : 0.0;
        const double creakLevel = AttackRamp(t, 0.02) * ReleaseRamp(t, thumpAt, 0.05);
        double sample = 0.8 * creakLevel * creak.Process(static_cast<float>(click + 0.15 * noise.NextBipolar()));
        const double since = t - thumpAt;
        if (since >= 0.0) {
            thumpPhase = WrapPhase(thumpPhase + (90.0 + 80.0 * ExpDecay(since, 0.02)) / _constSampleRate);
            sample += StruckSine(0.8, thumpPhase, since, 0.002, 0.07);
        }
        out[i] = static_cast<float>(sample);
    }
    return {"beetle_lift.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
