/*
 * Shows and hides the busy indicator by switching its canvas and running one endless rotation
 * tween on its image. The tween is found again through the image's transform, so starting and
 * stopping share no handle. Either reference may be unset, and the part that depends on it is then
 * skipped.
 */
#include "game/core/LoaderManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace hl {

void LoaderManager::Reflect(TypeBuilder<LoaderManager>& t) {
    t.Field("_loaderCanvasObject", &LoaderManager::_loaderCanvasObject)
        .Field("_loadingImageRect", &LoaderManager::_loadingImageRect);
}

void LoaderManager::Awake() {
    ClaimInstance();
}

void LoaderManager::ActivateLoader() {
    if (GameObject* canvas = _loaderCanvasObject.Get()) canvas->SetActive(true);
    RectTransform* image = _loadingImageRect.Get();
    if (!image) return;
    Tweens::Kill(image->transform());  // a second call must not stack a second, faster spin
    DORotate(image->transform(), _constTurnDegrees, _constTurnSeconds, RotateMode::WorldAxisAdd)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart)
        ->SetUpdate(true);
}

void LoaderManager::DeactivateLoader() {
    StopRotatingLoadingImage();
    if (GameObject* canvas = _loaderCanvasObject.Get()) canvas->SetActive(false);
}

void LoaderManager::StopRotatingLoadingImage() {
    RectTransform* image = _loadingImageRect.Get();
    if (!image) return;
    // The rewind has to come first: once killed, the tween can no longer put the image back at its
    // starting angle.
    Tweens::Rewind(image->transform(), true);
    Tweens::Kill(image->transform());
}

HL_REGISTER_COMPONENT(LoaderManager);

}  // namespace hl
