#pragma once
// The sound-effects player: an AudioSource that plays each effect once; a new effect cuts off
// the one still playing.
#include "engine/audio/AudioSource.h"

namespace hl {

class EffectsPlayer : public AudioSource {
public:
    static void Reflect(TypeBuilder<EffectsPlayer>& t);
    EffectsPlayer() = default;
};

}  // namespace hl
