#pragma once
// Lets scene controls (button listeners, animation events) play a sound effect by index.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace hl {

class PlayAudio : public Behaviour {
public:
    static void Reflect(TypeBuilder<PlayAudio>&) {}

    void PlaySFX(int index);
};

}  // namespace hl
