#include "engine/audio/MusicPlayer.h"

namespace hl {

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& t) {
    ReflectFields(t);
}
HL_REGISTER_COMPONENT(MusicPlayer);

}  // namespace hl
