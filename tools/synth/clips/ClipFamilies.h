#pragma once

#include "../Clip.h"

// One render function per clip. Each returns the raw clip; the catalog trims and masters it.
namespace hivelark::synth {

// UiClips.cpp
Clip RenderButtonClip();
// LineClips.cpp
Clip RenderLineFinishedClip();
// CreatureClips.cpp
Clip RenderBeeStingClip();
Clip RenderPoisonSplashClip();
// WaspSpiderClips.cpp
Clip RenderWaspShootClip();
Clip RenderSpiderBiteClip();
Clip RenderSpiderDropClip();
// AnimalClips.cpp
Clip RenderCrocodileSnapClip();
Clip RenderBeetleLiftClip();
// HazardClips.cpp
Clip RenderHazardHitClip();
Clip RenderExplosionClip();
// JingleClips.cpp
Clip RenderModeCompletedClip();
Clip RenderLevelWonClip();
Clip RenderLevelLostClip();
// MenuMusic.cpp
Clip RenderMenuMusic();
// GameMusic.cpp
Clip RenderGameMusic();

}  // namespace hivelark::synth
