#include "game/ui/PlayAudio.h"

#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(PlayAudio);

void PlayAudio::PlaySFX(int index) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySoundEffect(index);
}

}  // namespace hl
