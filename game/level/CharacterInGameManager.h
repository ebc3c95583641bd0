#pragma once
// Holds the pet templates of every skin and hands out the pair of the chosen skin.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/GameTypes.h"

namespace hl {

class CharacterInGameManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<CharacterInGameManager>& t);

    // The templates of the chosen skin (Doge when no skin source is connected).
    GameObject* GetMaleCharacter() const;
    GameObject* GetFemaleCharacter() const;

    // The templates of one skin; null when the list has no entry for it.
    GameObject* MaleCharacterFor(Skin skin) const;
    GameObject* FemaleCharacterFor(Skin skin) const;

private:
    static Skin ChosenSkin();

    std::vector<Ref<GameObject>> _arrayOfMaleCharacters;
    std::vector<Ref<GameObject>> _arrayOfFemaleCharacters;
};

}  // namespace hl
