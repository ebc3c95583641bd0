#pragma once

#include "NoiseGenerator.h"
#include "SynthTypes.h"

// Pitched instruments. Each renders one note, starting at sample 0 with a soft attack and
// ending in silence, so notes can be mixed anywhere without clicks.
namespace hivelark::synth {

// Struck wooden bar: a few decaying modes tuned like a marimba (1 : 4 : 10) and a mallet knock.
Samples RenderMarimba(double frequency, double velocity, NoiseGenerator& noise);

// Plucked string (Karplus-Strong). `brightness` in [0, 1] shapes the pick; the note rings for
// `lengthSeconds` and is then damped.
Samples RenderPluck(double frequency, double lengthSeconds, double velocity, double brightness,
                    NoiseGenerator& noise);

// Round, soft bass: mostly sine with a touch of low harmonics.
Samples RenderSoftBass(double frequency, double lengthSeconds, double velocity);

// Warm, slow pad of detuned triangles behind a low-pass.
Samples RenderPad(double frequency, double lengthSeconds, double velocity);

// Brassy lead for fanfares: detuned saws whose low-pass opens on each note.
Samples RenderBrass(double frequency, double lengthSeconds, double velocity);

// Small glockenspiel bell for sparkles.
Samples RenderBell(double frequency, double velocity);

}  // namespace hivelark::synth
