#pragma once
// After the last level of a mode has been won, the next start of the game scene congratulates
// the player: the pet in the chosen skin celebrates, a text names the mode and the mode's
// picture shows the pet's sprites. Consumes GameManager::IsGameModeCompleted.
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/ui/Characters.h"

namespace hl {

class GameModeCompletedPresenter;

class GameModeCompletedModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<GameModeCompletedModel>& t);

    static constexpr int _constModeCompletedSoundEffect = 2;

    // Shows mode m's picture (with skin s's sprites where the mode has slots for them) and hides
    // the others.
    void EnableGameModeImageAndUpdateUI();

    void Start() override;
    const std::vector<Ref<GameObject>>& imageObjects() const { return _arrayOfImageObjects; }

private:
    CharactersPtr _characters;
    Ref<GameModeCompletedPresenter> _gameModeCompletedPresenter;
    std::vector<AnimatorControllerPtr> _arrayOfWinningAnimators;
    std::vector<Ref<GameObject>> _arrayOfImageObjects;
};

}  // namespace hl
