#include "TonalVoices.h"

#include <algorithm>
#include <cmath>

#include "BiquadFilter.h"
#include "Envelope.h"
#include "Oscillator.h"

namespace hivelark::synth {
namespace {

struct Mode {
    double ratio;
    double amplitude;
    double tau;
};

// Sums exponentially decaying sines; modes above the audible band are skipped. Each mode is a
// damped rotating phasor (one complex multiply per sample), which keeps the many marimba
// notes of the music cheap to render.
void AddModes(Samples& out, double frequency, const Mode* modes, int modeCount, double velocity) {
    for (int m = 0; m < modeCount; ++m) {
        const double f = frequency * modes[m].ratio;
        if (f > 0.45 * _constSampleRate) continue;
        const double omega = _constTwoPi * f / _constSampleRate;
        const double damping = std::exp(-1.0 / (modes[m].tau * _constSampleRate));
        const double stepRe = damping * std::cos(omega);
        const double stepIm = damping * std::sin(omega);
        double re = velocity * modes[m].amplitude;
        double im = 0.0;
        for (float& sample : out) {
            sample += static_cast<float>(im);
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
        }
    }
}

void ApplyAttackAndTail(Samples& out, double attackSeconds, double tailSeconds) {
    const double end = SampleToSeconds(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        out[i] *= AttackRamp(t, attackSeconds) * ReleaseRamp(t, end - tailSeconds, tailSeconds);
    }
}

// The first period of a plucked string is raw noise and peaks far above the ringing note.
// Rounding those peaks (to about 11 dB over the ring) keeps the twang but lets the lead sit
// as loud as the other parts without one pick deciding the level of the whole track.
void RoundPickPeaks(Samples& out) {
    const std::size_t from = SecondsToSamples(0.03);
    const std::size_t to = std::min(out.size(), SecondsToSamples(0.13));
    if (to <= from) return;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(out[i]) * out[i];
    const double ceiling = 3.5 * std::sqrt(sum / static_cast<double>(to - from));
    if (ceiling <= 0.0) return;
    for (float& sample : out) sample = static_cast<float>(ceiling * std::tanh(sample / ceiling));
}

}  // namespace

Samples RenderMarimba(double frequency, double velocity, NoiseGenerator& noise) {
    // Low bars ring longer than high ones.
    const double tau = std::clamp(0.42 * std::pow(261.63 / frequency, 0.4), 0.12, 0.9);
    const Mode modes[] = {{1.0, 1.0, tau}, {4.0, 0.32, tau * 0.22}, {10.0, 0.07, tau * 0.07}};
    Samples out(SecondsToSamples(tau * 5.0));
    AddModes(out, frequency, modes, 3, velocity);

    BiquadFilter knock;
    knock.SetBandPass(std::min(frequency * 3.0, 5000.0), 1.5);
    const std::size_t knockLength = SecondsToSamples(0.006);
    for (std::size_t i = 0; i < knockLength && i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        out[i] += static_cast<float>(0.12 * velocity * ExpDecay(t, 0.0015)) *
                  knock.Process(noise.NextBipolar());
    }
    ApplyAttackAndTail(out, 0.0015, 0.02);
    return out;
}

Samples RenderPluck(double frequency, double lengthSeconds, double velocity, double brightness,
                    NoiseGenerator& noise) {
    constexpr double releaseSeconds = 0.12;
    constexpr double ringSeconds = 1.4;  // time to fall by 60 dB while held
    // The two-point average in the loop delays by half a sample; take it off the period.
    const double period = _constSampleRate / frequency - 0.5;
    const double loss = std::pow(0.001, period / (ringSeconds * _constSampleRate));
    Samples out(SecondsToSamples(lengthSeconds + releaseSeconds));

    // Excitation: one period of smoothed noise with its offset removed.
    const std::size_t pickLength = static_cast<std::size_t>(period) + 1;
    Samples pick(pickLength);
    const double smoothing = 0.1 + 0.5 * std::clamp(brightness, 0.0, 1.0);
    double state = 0.0;
    double mean = 0.0;
    for (float& sample : pick) {
        state += smoothing * (noise.NextBipolar() - state);
        sample = static_cast<float>(state);
        mean += state;
    }
    mean /= static_cast<double>(pickLength);
    for (float& sample : pick) sample -= static_cast<float>(mean);

    // Reads the output `delay` samples back, with linear interpolation between samples.
    const auto delayed = [&out](std::size_t now, double delay) {
        const double position = static_cast<double>(now) - delay;
        if (position < 0.0) return 0.0;
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        const double next = index + 1 < now ? out[index + 1] : 0.0;
        return out[index] * (1.0 - fraction) + next * fraction;
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double excitation = i < pickLength ? pick[i] : 0.0;
        const double loop = 0.5 * (delayed(i, period) + delayed(i, period + 1.0));
        out[i] = static_cast<float>(excitation + loss * loop);
    }

    BiquadFilter soften;
    soften.SetLowPass(2500.0 + 5000.0 * brightness, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        out[i] = static_cast<float>(velocity * 4.0 * AttackRamp(t, 0.003) *
                                    ReleaseRamp(t, lengthSeconds, releaseSeconds)) *
                 soften.Process(out[i]);
    }
    RoundPickPeaks(out);
    return out;
}

Samples RenderSoftBass(double frequency, double lengthSeconds, double velocity) {
    const AdsrShape shape{0.008, 0.3, 0.6, 0.09};
    Samples out(SecondsToSamples(lengthSeconds + shape.release));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double phase = WrapPhase(frequency * t);
        // A short, slightly brighter onset lets the bass line be heard on small speakers.
        const double body = SineAt(phase) + 0.22 * SineAt(WrapPhase(2.0 * phase)) +
                            0.3 * ExpDecay(t, 0.06) * TriangleAt(WrapPhase(2.0 * phase));
        out[i] =
            static_cast<float>(velocity * Adsr(t, lengthSeconds, shape) * std::tanh(1.1 * body));
    }
    return out;
}

Samples RenderPad(double frequency, double lengthSeconds, double velocity) {
    const AdsrShape shape{0.35, 0.6, 0.8, 0.5};
    const double detune = std::pow(2.0, 7.0 / 1200.0);
    Samples out(SecondsToSamples(lengthSeconds + shape.release));
    BiquadFilter warmth;
    warmth.SetLowPass(1600.0, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        const double voices = TriangleAt(WrapPhase(frequency * detune * t)) +
                              TriangleAt(WrapPhase(frequency / detune * t + 0.37)) +
                              0.5 * SineAt(WrapPhase(0.5 * frequency * t));
        out[i] = warmth.Process(
            static_cast<float>(0.4 * velocity * Adsr(t, lengthSeconds, shape) * voices));
    }
    return out;
}

Samples RenderBrass(double frequency, double lengthSeconds, double velocity) {
    const AdsrShape shape{0.025, 0.25, 0.75, 0.14};
    const double detune = std::pow(2.0, 5.0 / 1200.0);
    Samples out(SecondsToSamples(lengthSeconds + shape.release));
    BiquadFilter tone;
    double phaseA = 0.0;
    double phaseB = 0.37;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        // Vibrato fades in after the attack, as a player would add it.
        const double vibrato =
            1.0 + 0.004 * AttackRamp(t - 0.25, 0.2) * std::sin(_constTwoPi * 5.5 * t);
        const double stepA = frequency * detune * vibrato / _constSampleRate;
        const double stepB = frequency / detune * vibrato / _constSampleRate;
        phaseA = WrapPhase(phaseA + stepA);
        phaseB = WrapPhase(phaseB + stepB);
        if (i % 16 == 0) {
            const double bite = AttackRamp(t, 0.04) * (0.45 + 0.55 * ExpDecay(t, 0.25));
            tone.SetLowPass(600.0 + 3200.0 * bite, 0.9);
        }
        const float raw = 0.5f * (SawAt(phaseA, stepA) + SawAt(phaseB, stepB));
        out[i] = static_cast<float>(velocity * Adsr(t, lengthSeconds, shape)) * tone.Process(raw);
    }
    return out;
}

Samples RenderBell(double frequency, double velocity) {
    const Mode modes[] = {{1.0, 1.0, 0.55}, {2.76, 0.35, 0.22}, {5.4, 0.15, 0.08}};
    Samples out(SecondsToSamples(1.4));
    AddModes(out, frequency, modes, 3, velocity);
    ApplyAttackAndTail(out, 0.001, 0.05);
    return out;
}

}  // namespace hivelark::synth
