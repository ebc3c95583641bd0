#pragma once
// Boot scene only: loads the menu scene through the boot scene's loader as soon as it starts.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "game/core/SceneLoaderManager.h"

namespace hl {

class AutomaticSceneLoader : public Behaviour {
public:
    static void Reflect(TypeBuilder<AutomaticSceneLoader>& t);

    static constexpr int _constMenuSceneIndex = 1;

    void Start() override;

private:
    Ref<SceneLoaderManager> _sceneLoaderManager;
};

}  // namespace hl
