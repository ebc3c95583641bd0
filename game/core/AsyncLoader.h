#pragma once
// The start-up progress canvas: shown empty from the boot scene on and kept over the first
// screens until the remote configuration has been applied, which hides it. Should that answer
// never come, the canvas goes away by itself after startup.canvas_timeout_seconds of real time.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"

namespace hl {

class AsyncLoader : public Singleton<AsyncLoader> {
public:
    static void Reflect(TypeBuilder<AsyncLoader>& t);

    // True hides the canvas; false shows it with the bar emptied.
    void EnableDisableGameLoaderCanvas(bool isProgressDone);

    void Awake() override;
    void Start() override;

    static constexpr float _constDefaultTimeoutSeconds = 25.0f;

private:
    Routine DismissAfterTimeout(float seconds);

    Ref<GameObject> _loadingCanvasObject;
    Ref<Image> _progressFill;
};

}  // namespace hl
