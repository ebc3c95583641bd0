/*
 * Forwards an effect index from a content-bound event to the sound manager, and does nothing when
 * no manager exists.
 */
#include "game/ui/PlayAudio.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/SoundManager.h"

namespace hl {

void PlayAudio::Reflect(TypeBuilder<PlayAudio>& t) { t.Method("PlaySFX", &PlayAudio::PlaySFX); }

HL_REGISTER_COMPONENT(PlayAudio);

void PlayAudio::PlaySFX(int index) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySoundEffect(index);
}

}  // namespace hl
