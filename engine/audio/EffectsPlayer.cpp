/*
 * Registers the effects player and reflects the content fields shared through its base.
 */
#include "engine/audio/EffectsPlayer.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

void EffectsPlayer::Reflect(TypeBuilder<EffectsPlayer>& t) {
    ReflectFields(t.Base<AudioSource>());
}
HL_REGISTER_COMPONENT(EffectsPlayer);

}  // namespace hl
