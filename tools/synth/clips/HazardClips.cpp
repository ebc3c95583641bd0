#include <cmath>

#include "../BiquadFilter.h"
#include "../Envelope.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// A blade, laser or spike hits the pet: a cartoon "bonk" with a short metallic ring.
Clip RenderHazardHitClip() {
    Samples out(SecondsToSamples(0.55));
    NoiseGenerator noise(0x4A2Du);
    BiquadFilter crack = BiquadFilter::BandPass(1600.0, 1.0);
    // Inharmonic partials of a small struck plate.
    const double ring[][3] = {
        {640.0, 0.3, 0.22}, {1013.0, 0.2, 0.16}, {1487.0, 0.14, 0.1}, {2134.0, 0.08, 0.06}};
    double bodyPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double attack = AttackRamp(t, 0.0015);
        bodyPhase = WrapPhase(bodyPhase + (95.0 + 160.0 * ExpDecay(t, 0.02)) / _constSampleRate);
        double sample = 0.8 * SineAt(bodyPhase) * ExpDecay(t, 0.06);
        sample += 0.7 * ExpDecay(t, 0.012) * crack.Process(noise.NextBipolar());
        for (const auto& partial : ring)
            sample += partial[1] * SineAt(WrapPhase(partial[0] * t)) * ExpDecay(t, partial[2]);
        out[i] = static_cast<float>(attack * sample);
    }
    return {"hazard_hit.wav", ClipKind::Effect, out, {}};
}

// A round cartoon boom: a deep thump, a burst of noise whose brightness falls away, and rumble.
Clip RenderExplosionClip() {
    Samples out(SecondsToSamples(1.7));
    NoiseGenerator noise(0xB0B0u);
    BiquadFilter blast;
    BiquadFilter rumble = BiquadFilter::LowPass(140.0, 0.7);
    BiquadFilter crunch = BiquadFilter::BandPass(420.0, 0.9);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        if (i % 16 == 0) blast.SetLowPass(250.0 + 4500.0 * ExpDecay(t, 0.1), 0.8);
        thumpPhase = WrapPhase(thumpPhase + (48.0 + 90.0 * ExpDecay(t, 0.06)) / _constSampleRate);
        const float white = noise.NextBipolar();
        // Thump and rumble for big speakers, the crunch for phone speakers.
        double sample = 0.8 * SineAt(thumpPhase) * ExpDecay(t, 0.2);
        sample += 1.2 * ExpDecay(t, 0.3) * blast.Process(white);
        sample += Struck(1.6, t, 0.004, 0.22) * crunch.Process(white);
        sample += Struck(1.6, t, 0.02, 0.5) * rumble.Process(white);
        // Gentle saturation rounds the peaks so the boom is full but never harsh.
        out[i] = static_cast<float>(std::tanh(1.4 * AttackRamp(t, 0.002) * sample) *
                                    ReleaseRamp(t, 1.55, 0.15));
    }
    return {"explosion.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
