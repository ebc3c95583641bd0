#pragma once
// Skipping a level: it ends as won, through the same event as a finished countdown, so progress
// is advanced and saved, the won sequence plays and the next level follows.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class InputManager;
class LevelSystemModel;

class SkipSystemModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<SkipSystemModel>& t);

    // GameManager::GameWon(); a round that has already ended ignores it.
    void TriggerSkip();

    void Awake() override;

private:
    Ref<InputManager> _inputManager;
    Ref<LevelSystemModel> _levelSystemModel;
};

}  // namespace hl
