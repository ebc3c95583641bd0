/*
 * Synthesizes the short button sound from a decaying sine with a weak second harmonic, plus a
 * burst of band-passed noise.
 */
#include "../BiquadFilter.h"
#include "../Envelope.h"
#include "../NoiseGenerator.h"
#include "../Oscillator.h"
#include "ClipFamilies.h"

namespace hivelark::synth {

// A soft bubble pop: a sine that drops quickly in pitch, with a faint tick on top.
Clip RenderButtonClip() {
    Samples out(SecondsToSamples(0.16));
    NoiseGenerator noise(0xB077u);
    BiquadFilter tick = BiquadFilter::BandPass(3200.0, 1.2);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // The pitch falls from 980 Hz towards 420 Hz.
        const double frequency = 420.0 + 560.0 * ExpDecay(t, 0.014);
        phase = WrapPhase(phase + frequency / _constSampleRate);
        // Doubling the wrapped phase is still continuous, since a dropped whole cycle becomes two
        // whole cycles.
        const double body = (SineAt(phase) + 0.18 * SineAt(WrapPhase(2.0 * phase))) *
                            AttackRamp(t, 0.0012) * ExpDecay(t, 0.03);
        // The tick decays ten times faster than the body, so it colours only the onset.
        const double click =
            0.2 * ExpDecay(t, 0.003) * AttackRamp(t, 0.0005) * tick.Process(noise.NextBipolar());
        out[i] = static_cast<float>(body + click);
    }
    return {"button.wav", ClipKind::Effect, out, {}};
}

}  // namespace hivelark::synth
