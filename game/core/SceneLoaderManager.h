#pragma once
// Loads a scene asynchronously behind the scene's loading canvas, whose fill bar follows the
// load. Every scene carries its own loader with its own canvas (inactive when the scene
// starts); Instance() is the most recently created one, so the game always talks to the loader
// of the scene it is in.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace hl {

class SceneLoaderManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<SceneLoaderManager>& t);

    // The engine's asynchronous load reports at most 0.9 until the new scene is activated.
    static constexpr float _constLoadProgressWhenReady = 0.9f;

    static SceneLoaderManager* Instance() { return _instance.Get(); }

    GameObject* sceneLoadingCanvas() const { return _sceneLoadingCanvas.Get(); }
    Image* fillImage() const { return _fillImage.Get(); }

    // Starts the loading sequence and returns at once. A request made while a load is under
    // way (asked of this loader or already climbing in the engine) is ignored: two quick taps
    // must not load the scene twice.
    void LoadLevelAsync(int sceneIndex);
    // A scene change has been asked for and has not happened yet.
    static bool IsLoadUnderWay();

    // The bar's fill for an engine load progress: progress / 0.9, clamped to 0..1.
    static float FillAmountForProgress(float progress);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine LoadAsynchronously(int sceneIndex);
    // Shows the loading canvas with a full bar, or hides it (the spawner's level load).
    void SetLoadingCanvasActive(bool isActive);

    static inline Ref<SceneLoaderManager> _instance;

    Ref<GameObject> _sceneLoadingCanvas;
    Ref<Image> _fillImage;
    Transient<bool> _isLoadRequested;
};

}  // namespace hl
