/*
 * Builds fades and colour changes from getter and setter lambdas, then ties each tween to its
 * renderer. A null renderer gives an already killed tween, not a null pointer, so calls can still
 * be chained on the result.
 */
#include "engine/tween/SpriteTweens.h"

#include "engine/tween/TransformTweens.h"

namespace hl {

TweenPtr DOFade(SpriteRenderer* s, float alpha, float d) {
    auto tween = Tweens::To<float>([s] { return s->color().a; },
                                   [s](float a) {
                                       // Reading the colour afresh keeps changes made to red,
                                       // green and blue during the fade.
                                       Color c = s->color();
                                       c.a = a;
                                       s->SetColor(c);
                                   },
                                   alpha, d);
    if (!s) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<SpriteRenderer>(tween, s);
}

TweenPtr DOColor(SpriteRenderer* s, Color to, float d) {
    auto tween =
        Tweens::To<Color>([s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, to, d);
    if (!s) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<SpriteRenderer>(tween, s);
}

}  // namespace hl
