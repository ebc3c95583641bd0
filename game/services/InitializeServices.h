#pragma once
// Starts the game-services platform in its "production" environment when the boot scene
// starts. Any failure is ignored: the remote configuration then answers from its cache or its
// defaults.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Singleton.h"

namespace hl {

class InitializeServices : public Singleton<InitializeServices> {
public:
    static void Reflect(TypeBuilder<InitializeServices>&) {}
    static constexpr const char* environment = "production";
    void Awake() override;
    void Start() override;
};

}  // namespace hl
