#pragma once
// Tween shortcuts for world sprites: fades and colours of a SpriteRenderer (target key: the
// renderer; stops silently when it is destroyed).
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace hl {

TweenPtr DOFade(SpriteRenderer* renderer, float alpha, float duration);
TweenPtr DOColor(SpriteRenderer* renderer, Color to, float duration);

}  // namespace hl
