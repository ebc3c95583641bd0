/*
 * Keeps the start-up canvas on screen until either a caller or the timeout routine begun in Start
 * hides it. Both go through EnableDisableGameLoaderCanvas, so whichever comes second finds the
 * canvas already hidden.
 */
#include "game/core/AsyncLoader.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace hl {

void AsyncLoader::Reflect(TypeBuilder<AsyncLoader>& t) {
    t.Field("_loadingCanvasObject", &AsyncLoader::_loadingCanvasObject)
        .Field("_progressFill", &AsyncLoader::_progressFill);
}

void AsyncLoader::Awake() {
    if (!ClaimInstance()) return;
    // The bar is a filled image; content cannot name an image's type, so make sure here.
    if (Image* fill = _progressFill.Get()) fill->SetType(ImageType::Filled);
}

void AsyncLoader::Start() {
    EnableDisableGameLoaderCanvas(false);
    const float seconds = Settings::Instance().GetFloat("startup.canvas_timeout_seconds",
                                                        _constDefaultTimeoutSeconds);
    // The clamp keeps odd settings usable: 0 waits 1 second, 5000 waits 600.
    StartRoutine(DismissAfterTimeout(std::clamp(seconds, 1.0f, 600.0f)));
}

Routine AsyncLoader::DismissAfterTimeout(float seconds) {
    // Real time, so a time scale of 0 does not hold up the countdown.
    co_await WaitForSecondsRealtime(seconds);
    // Looked up only after the wait, because the canvas may have been destroyed or hidden
    // meanwhile; then no warning is logged.
    GameObject* canvas = _loadingCanvasObject.Get();
    if (!canvas || !canvas->activeSelf()) co_return;
    Log::Warning("start-up: the remote configuration did not answer within " +
                 std::to_string(static_cast<int>(seconds)) + " s; the start-up screen is closed");
    EnableDisableGameLoaderCanvas(true);
}

void AsyncLoader::EnableDisableGameLoaderCanvas(bool isProgressDone) {
    if (!isProgressDone)
        if (Image* fill = _progressFill.Get()) fill->SetFillAmount(0);
    if (GameObject* canvas = _loadingCanvasObject.Get()) canvas->SetActive(!isProgressDone);
}

HL_REGISTER_COMPONENT(AsyncLoader);

}  // namespace hl
