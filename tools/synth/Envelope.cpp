/*
 * Computes gain curves as plain functions of time in seconds, with no state to keep between
 * samples. Voices multiply the curves together, and the ADSR joins a held part to a release ramp
 * that starts from the level the note had reached.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

#include "Oscillator.h"
#include "SynthTypes.h"

namespace hivelark::synth {
namespace {

float HeldLevel(double t, const AdsrShape& shape) {
    if (t < shape.attack) return AttackRamp(t, shape.attack);
    // The floor on decay avoids a division by zero. The fall is a straight line: halfway through a
    // decay to 0.7 the level is 0.85.
    const double intoDecay = std::min(1.0, (t - shape.attack) / std::max(shape.decay, 1e-6));
    return static_cast<float>(1.0 + (shape.sustain - 1.0) * intoDecay);
}

}  // namespace

float AttackRamp(double t, double seconds) {
    // With both ends tested first, a ramp of 0 seconds returns before the division.
    if (t <= 0.0) return 0.0f;
    if (t >= seconds) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(_constPi * t / seconds));
}

float ExpDecay(double t, double tau) {
    return t <= 0.0 ? 1.0f : static_cast<float>(std::exp(-t / tau));
}

float ReleaseRamp(double t, double start, double seconds) {
    if (t <= start) return 1.0f;
    if (t >= start + seconds) return 0.0f;
    return static_cast<float>(0.5 + 0.5 * std::cos(_constPi * (t - start) / seconds));
}

// Both multiply in the order the clips were first written in (gain, tone, attack, decay), so
// every clip keeps its exact samples.
double Struck(double gain, double since, double attack, double decay) {
    return gain * AttackRamp(since, attack) * ExpDecay(since, decay);
}

double StruckSine(double gain, double phase, double since, double attack, double decay) {
    return gain * SineAt(phase) * AttackRamp(since, attack) * ExpDecay(since, decay);
}

float Adsr(double t, double noteLength, const AdsrShape& shape) {
    if (t < 0.0) return 0.0f;
    if (t <= noteLength) return HeldLevel(t, shape);
    // A note released halfway through its attack fades from 0.5, so there is no jump to full
    // level.
    return HeldLevel(noteLength, shape) * ReleaseRamp(t, noteLength, shape.release);
}

}  // namespace hivelark::synth
