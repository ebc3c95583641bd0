/*
 * Registers the music player and reflects the content fields shared through its base.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& t) {
    ReflectFields(t.Base<AudioSource>());
}
HL_REGISTER_COMPONENT(MusicPlayer);

}  // namespace hl
