/*
 * Produces a buzzing tone one sample per call, keeping the wave's phase and the filter's state in
 * between, so each sound needs its own instance and its samples must be requested in order.
 */
#include "InsectBuzz.h"

#include <cmath>

#include "Oscillator.h"
#include "SynthTypes.h"

namespace hivelark::synth {

InsectBuzz::InsectBuzz(const Shape& shape) : _shape(shape) {
    _band.SetBandPass(shape.bandHz, shape.bandQ);
}

double InsectBuzz::Next(double t, double frequency, float envelope) {
    const double step = frequency / _constSampleRate;
    // Summing steps lets the frequency glide between calls without a jump in the wave.
    _phase = WrapPhase(_phase + step);
    const double flutter = _shape.flutterBase + _shape.flutterDepth * std::sin(_constTwoPi * _shape.flutterHz * t);
    const double level = envelope * flutter;
    const float raw = SawAt(_phase, step);
    return level * (_shape.bandMix * _band.Process(raw) + _shape.rawMix * raw);
}

}  // namespace hivelark::synth
