/*
 * Builds each UI shortcut from a getter and a setter lambda, which Make turns into a registered
 * tween linked to the component. The lambdas hold the raw component pointer, so they depend on
 * that link to stop them once the component is destroyed.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TransformTweens.h"

namespace hl {
namespace {
template <typename V, typename C>
TweenPtr Make(C* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    auto tween = Tweens::To<V>(std::move(get), std::move(set), to, duration);
    // Tweens::To has already registered the tween, and its getter would dereference null at
    // startup, so it is killed before it can run. Callers still get a non-null pointer to chain
    // settings on.
    if (!target) {
        tween->KillSilently();
        return tween;
    }
    return LinkTween<C>(tween, target);
}
}  // namespace

TweenPtr DOAnchorPos(RectTransform* r, Vec2 to, float d) {
    return Make<Vec2>(
        r, [r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, to,
        d);
}
TweenPtr DOAnchorPosX(RectTransform* r, float to, float d) {
    return Make<float>(
        r, [r] { return r->anchoredPosition().x; },
        [r](float x) {
            // Reads y afresh at every step, so a DOAnchorPosY running on the same rect keeps its
            // progress.
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        },
        to, d);
}
TweenPtr DOAnchorPosY(RectTransform* r, float to, float d) {
    return Make<float>(
        r, [r] { return r->anchoredPosition().y; },
        [r](float y) {
            r->SetAnchoredPosition({r->anchoredPosition().x, y});
        },
        to, d);
}
TweenPtr DOSizeDelta(RectTransform* r, Vec2 to, float d) {
    return Make<Vec2>(
        r, [r] { return r->sizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, to, d);
}
TweenPtr DOFade(Graphic* g, float alpha, float d) {
    return Make<float>(
        g, [g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); }, alpha, d);
}
TweenPtr DOFade(CanvasGroup* c, float alpha, float d) {
    return Make<float>(
        c, [c] { return c->alpha(); }, [c](float a) { c->SetAlpha(a); }, alpha, d);
}
TweenPtr DOColor(Graphic* g, Color to, float d) {
    return Make<Color>(
        g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, d);
}
TweenPtr DOFillAmount(Image* i, float to, float d) {
    return Make<float>(
        i, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to, d);
}

}  // namespace hl
