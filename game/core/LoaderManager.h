#pragma once
// The busy indicator: a spinning image on its own canvas, shown while a network check runs.
// Lives from the boot scene on. The spin runs on real time, so it keeps turning at time scale 0.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class LoaderManager : public Singleton<LoaderManager> {
public:
    static void Reflect(TypeBuilder<LoaderManager>& t);

    static constexpr float _constTurnDegrees = -360.0f;
    static constexpr float _constTurnSeconds = 1.5f;

    // Shows the canvas and starts the endless spin.
    void ActivateLoader();
    // Rewinds and kills the spin, then hides the canvas.
    void DeactivateLoader();
    // Rewinds and kills the spin; the canvas stays as it is.
    void StopRotatingLoadingImage();

    void Awake() override;

private:
    Ref<GameObject> _loaderCanvasObject;
    Ref<RectTransform> _loadingImageRect;
};

}  // namespace hl
