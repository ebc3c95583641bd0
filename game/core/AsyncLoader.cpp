#include "game/core/AsyncLoader.h"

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
}

void AsyncLoader::EnableDisableGameLoaderCanvas(bool isProgressDone) {
    if (!isProgressDone)
        if (Image* fill = _progressFill.Get()) fill->SetFillAmount(0);
    if (GameObject* canvas = _loadingCanvasObject.Get()) canvas->SetActive(!isProgressDone);
}

HL_REGISTER_COMPONENT(AsyncLoader);

}  // namespace hl
