#pragma once

#include "NoiseGenerator.h"
#include "SynthTypes.h"

// Light percussion for the music and the impact layers of effects. All voices start at
// sample 0 and end in silence.
namespace hivelark::synth {

Samples RenderKick(double velocity);
Samples RenderClap(double velocity, NoiseGenerator& noise);
// `decaySeconds` about 0.03 for a closed hat, 0.15 for an open one.
Samples RenderHat(double velocity, double decaySeconds, NoiseGenerator& noise);
Samples RenderShaker(double velocity, NoiseGenerator& noise);
// Hollow wooden "tock" for gentle backbeats.
Samples RenderWoodBlock(double velocity);
// Bright wash for the end of fanfares.
Samples RenderCymbal(double velocity, double decaySeconds, NoiseGenerator& noise);

}  // namespace hivelark::synth
