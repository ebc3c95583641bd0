#pragma once
// Tween shortcuts for UI elements: anchored moves, fades, fills and colours. Each tween's target
// key is the component passed in and it stops silently when that component is destroyed.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {

TweenPtr DOAnchorPos(RectTransform* rect, Vec2 to, float duration);
TweenPtr DOAnchorPosX(RectTransform* rect, float to, float duration);
TweenPtr DOAnchorPosY(RectTransform* rect, float to, float duration);
TweenPtr DOSizeDelta(RectTransform* rect, Vec2 to, float duration);
TweenPtr DOFade(Graphic* graphic, float alpha, float duration);  // Image, RawImage, Text
TweenPtr DOFade(CanvasGroup* group, float alpha, float duration);
TweenPtr DOColor(Graphic* graphic, Color to, float duration);
TweenPtr DOFillAmount(Image* image, float to, float duration);

}  // namespace hl
