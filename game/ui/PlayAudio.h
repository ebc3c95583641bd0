#pragma once
// Lets scene controls play a sound effect by index: content binds a button's click, an animation
// event or another content-bound event to "PlayAudio.PlaySFX" with the effect's index, e.g.
//   {"type": "Button", "onClick": [{"call": "PlayAudio.PlaySFX", "arg": 0}]}
// on an object that carries a PlayAudio (or with a "target" naming one).
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class PlayAudio : public Behaviour {
public:
    static void Reflect(TypeBuilder<PlayAudio>& t);

    void PlaySFX(int index);
};

}  // namespace hl
