#include "engine/audio/EffectsPlayer.h"

namespace hl {

void EffectsPlayer::Reflect(TypeBuilder<EffectsPlayer>& t) {
    ReflectFields(t);
}
HL_REGISTER_COMPONENT(EffectsPlayer);

}  // namespace hl
