/*
 * Forwards an effect index to the sound manager if one exists.
 */
#include "game/creatures/CreatureSounds.h"

#include "game/ui/SoundManager.h"

namespace hl {

void CreatureSounds::Play(int effectIndex) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(effectIndex);
}

}  // namespace hl
