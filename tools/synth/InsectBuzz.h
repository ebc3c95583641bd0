#pragma once

#include "BiquadFilter.h"

namespace hivelark::synth {

// The buzz of a flying insect (bee, wasp): a saw whose loudness flutters, part of it through a
// nasal band-pass.
class InsectBuzz {
public:
    struct Shape {
        double bandHz, bandQ;
        // loudness = flutterBase + flutterDepth × sin(2π × flutterHz × t)
        double flutterBase, flutterDepth, flutterHz;
        double bandMix, rawMix;
    };
    explicit InsectBuzz(const Shape& shape);

    // The next sample at time t and pitch `frequency`, under `envelope` (the flutter comes on top).
    double Next(double t, double frequency, float envelope);

private:
    Shape _shape;
    BiquadFilter _band;
    double _phase = 0.0;
};

}  // namespace hivelark::synth
