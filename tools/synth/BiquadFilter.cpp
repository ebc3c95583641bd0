/*
 * Computes coefficients for second-order filters and runs audio through them sample by sample. The
 * factories hand a default pass-through filter to the matching setter. Each setter turns frequency
 * and q into an angle, derives six raw coefficients and has them divided by a0. Setters leave the
 * two state values alone, so retuning does not interrupt the sound, while Reset clears the state
 * and keeps the tuning.
 */
#include "BiquadFilter.h"

#include <algorithm>
#include <cmath>

#include "SynthTypes.h"

namespace hivelark::synth {

BiquadFilter BiquadFilter::LowPass(double frequency, double q) {
    BiquadFilter filter;
    filter.SetLowPass(frequency, q);
    return filter;
}

BiquadFilter BiquadFilter::HighPass(double frequency, double q) {
    BiquadFilter filter;
    filter.SetHighPass(frequency, q);
    return filter;
}

BiquadFilter BiquadFilter::BandPass(double frequency, double q) {
    BiquadFilter filter;
    filter.SetBandPass(frequency, q);
    return filter;
}
namespace {

struct Angle {
    double cosine;
    double alpha;
};

// Keeps sweeps inside the range where the designs stay stable and meaningful.
Angle AngleFor(double frequency, double q) {
    // Within this range the sine is positive, so alpha stays above zero, and the floor on q
    // prevents a division by zero. At a quarter of the sample rate with q 0.5, cosine is 0 and
    // alpha is 1.
    const double clamped = std::clamp(frequency, 10.0, 0.45 * _constSampleRate);
    const double omega = _constTwoPi * clamped / _constSampleRate;
    return {std::cos(omega), std::sin(omega) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

void BiquadFilter::SetLowPass(double frequency, double q) {
    const Angle w = AngleFor(frequency, q);
    SetNormalised((1.0 - w.cosine) / 2.0, 1.0 - w.cosine, (1.0 - w.cosine) / 2.0, 1.0 + w.alpha,
                  -2.0 * w.cosine, 1.0 - w.alpha);
}

void BiquadFilter::SetHighPass(double frequency, double q) {
    const Angle w = AngleFor(frequency, q);
    SetNormalised((1.0 + w.cosine) / 2.0, -(1.0 + w.cosine), (1.0 + w.cosine) / 2.0, 1.0 + w.alpha,
                  -2.0 * w.cosine, 1.0 - w.alpha);
}

void BiquadFilter::SetBandPass(double frequency, double q) {
    const Angle w = AngleFor(frequency, q);
    SetNormalised(w.alpha, 0.0, -w.alpha, 1.0 + w.alpha, -2.0 * w.cosine, 1.0 - w.alpha);
}

void BiquadFilter::SetHighShelf(double frequency, double q, double gainDb) {
    const Angle w = AngleFor(frequency, q);
    // Dividing by 40 instead of 20 gives the square root of the wanted gain, because the top of
    // the shelf ends up at a squared: 4 dB gives about 1.259, squared 1.585.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double root = 2.0 * std::sqrt(a) * w.alpha;
    SetNormalised(a * ((a + 1.0) + (a - 1.0) * w.cosine + root),
                  -2.0 * a * ((a - 1.0) + (a + 1.0) * w.cosine),
                  a * ((a + 1.0) + (a - 1.0) * w.cosine - root),
                  (a + 1.0) - (a - 1.0) * w.cosine + root, 2.0 * ((a - 1.0) - (a + 1.0) * w.cosine),
                  (a + 1.0) - (a - 1.0) * w.cosine - root);
}

void BiquadFilter::SetNormalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

float BiquadFilter::Process(float input) {
    // Transposed direct form II: well behaved when coefficients move during a sweep.
    const double output = _b0 * input + _z1;
    // Needs the old _z2, so it must run before the next line replaces it.
    _z1 = _b1 * input - _a1 * output + _z2;
    _z2 = _b2 * input - _a2 * output;
    return static_cast<float>(output);
}

void BiquadFilter::Reset() {
    _z1 = 0.0;
    _z2 = 0.0;
}

}  // namespace hivelark::synth
