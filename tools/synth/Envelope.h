#pragma once

namespace hivelark::synth {

// Raised-cosine rise from 0 to 1 over `seconds` (1 afterwards). Every voice starts with one so
// no note begins with a step, which would click.
float AttackRamp(double t, double seconds);

// exp(-t / tau), 1 at t = 0.
float ExpDecay(double t, double tau);

// Raised-cosine fall from 1 at `start` to 0 at `start + seconds`.
float ReleaseRamp(double t, double start, double seconds);

struct AdsrShape {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};

// The envelope of a struck sound (a click, a knock, a thump) struck `since` seconds ago: `gain`
// times a short attack ramp times an exponential decay.
double Struck(double gain, double since, double attack, double decay);
// A struck sine: `gain` times the sine at `phase` under the same envelope.
double StruckSine(double gain, double phase, double since, double attack, double decay);

// Classic attack/decay/sustain/release; the release starts at `noteLength` and reaches exactly 0.
float Adsr(double t, double noteLength, const AdsrShape& shape);

}  // namespace hivelark::synth
