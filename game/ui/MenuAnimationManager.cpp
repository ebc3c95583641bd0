#include "game/ui/MenuAnimationManager.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace hl {

TweenPtr MenuAnimationManager::AnimateGameMenuIn(RectTransform* backgroundRect, GameObject* panel) {
    if (!backgroundRect) {
        // Nothing to animate: still show the panel, so the dialog is usable.
        if (panel) panel->SetActive(true);
        return nullptr;
    }
    Transform* card = backgroundRect->transform();
    // A close still running would hide the panel we are opening: it gives way.
    Tweens::Kill(card);
    card->SetLocalScale(Vec3{_constSmallScale, _constSmallScale, _constSmallScale});
    if (panel) panel->SetActive(true);
    return DOScale(card, Vec3{_constFullScale, _constFullScale, _constFullScale}, _constDuration)
        ->SetUpdate(true)
        ->SetEase(Ease::OutBack);
}

TweenPtr MenuAnimationManager::AnimateGameMenuOut(RectTransform* backgroundRect,
                                                  GameObject* panel) {
    Ref<GameObject> panelRef(panel);
    if (!backgroundRect) {
        if (panel) panel->SetActive(false);
        return nullptr;
    }
    Transform* card = backgroundRect->transform();
    // An opening still running gives way, so the two scale tweens never fight.
    Tweens::Kill(card);
    return DOScale(card, Vec3{_constSmallScale, _constSmallScale, _constSmallScale}, _constDuration)
        ->SetUpdate(true)
        ->SetEase(Ease::InBack)
        ->OnComplete([panelRef] {
            if (GameObject* p = panelRef.Get()) p->SetActive(false);
        });
}

}  // namespace hl
