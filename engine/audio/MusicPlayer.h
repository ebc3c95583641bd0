#pragma once
// The music player: an AudioSource that loops its clip unless told otherwise.
#include "engine/audio/AudioSource.h"

namespace hl {

class MusicPlayer : public AudioSource {
public:
    static void Reflect(TypeBuilder<MusicPlayer>& t);
    MusicPlayer() { _isLooping = true; }
};

}  // namespace hl
