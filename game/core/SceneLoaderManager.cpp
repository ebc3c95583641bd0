#include "game/core/SceneLoaderManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "game/core/GameSeams.h"

namespace hl {

void SceneLoaderManager::Reflect(TypeBuilder<SceneLoaderManager>& t) {
    t.Field("_sceneLoadingCanvas", &SceneLoaderManager::_sceneLoadingCanvas)
        .Field("_fillImage", &SceneLoaderManager::_fillImage);
}

void SceneLoaderManager::Awake() {
    // The bar is a filled image; content cannot name an image's type, so make sure here.
    if (Image* fill = _fillImage.Get()) fill->SetType(ImageType::Filled);
    // The newest loader wins: the scene being entered replaces the one being left.
    _instance.Reset(this);
    GameSeams::loadLevelAsync = [](int sceneIndex) {
        if (SceneLoaderManager* loader = Instance()) loader->LoadLevelAsync(sceneIndex);
    };
    GameSeams::setSceneLoadingCanvasActive = [](bool isActive) {
        if (SceneLoaderManager* loader = Instance()) loader->SetLoadingCanvasActive(isActive);
    };
}

void SceneLoaderManager::OnDestroy() {
    if (_instance.GetUnchecked() != this) return;  // a newer loader has taken over
    _instance.Reset();
    GameSeams::loadLevelAsync = nullptr;
    GameSeams::setSceneLoadingCanvasActive = nullptr;
}

void SceneLoaderManager::LoadLevelAsync(int sceneIndex) {
    if (!SceneManager::HasScene(sceneIndex)) {
        Log::Error("scene loader: no scene with build index " + std::to_string(sceneIndex));
        return;
    }
    if (IsLoadUnderWay()) {
        Log::Info("scene loader: a scene change is already under way; scene " +
                  std::to_string(sceneIndex) + " is not loaded");
        return;
    }
    _isLoadRequested = true;
    StartRoutine(LoadAsynchronously(sceneIndex));
}

bool SceneLoaderManager::IsLoadUnderWay() {
    SceneLoaderManager* loader = Instance();
    return SceneManager::IsLoadUnderWay() || (loader && loader->_isLoadRequested.value);
}

float SceneLoaderManager::FillAmountForProgress(float progress) {
    return std::clamp(progress / _constLoadProgressWhenReady, 0.0f, 1.0f);
}

Routine SceneLoaderManager::LoadAsynchronously(int sceneIndex) {
    co_await WaitFor(SceneManager::UnloadUnusedAssets());
    if (SceneManager::HasPendingLoad()) {
        // Another scene replaces this one at the end of the frame; a load started now would
        // later pull the player out of that scene.
        Log::Info("scene loader: a scene change is already under way; scene " +
                  std::to_string(sceneIndex) + " is not loaded");
        _isLoadRequested = false;
        co_return;
    }
    AsyncOperationPtr operation = SceneManager::LoadSceneAsync(sceneIndex);
    if (GameObject* canvas = _sceneLoadingCanvas.Get()) canvas->SetActive(true);
    while (!operation->isDone()) {
        if (Image* fill = _fillImage.Get())
            fill->SetFillAmount(FillAmountForProgress(operation->progress()));
        co_await NextFrame();
    }
    // The canvas goes away with this scene; the new scene brings its own, inactive one.
}

void SceneLoaderManager::SetLoadingCanvasActive(bool isActive) {
    if (isActive)
        if (Image* fill = _fillImage.Get()) fill->SetFillAmount(1);
    if (GameObject* canvas = _sceneLoadingCanvas.Get()) canvas->SetActive(isActive);
}

HL_REGISTER_COMPONENT(SceneLoaderManager);

}  // namespace hl
