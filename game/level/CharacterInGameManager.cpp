/*
 * Uses the numeric value of a skin as the index into two template lists, one male and one female.
 * Both lists must therefore follow the order of the Skin values. The chosen skin is asked for anew
 * on each call, so a change shows at the next one.
 */
#include "game/level/CharacterInGameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSeams.h"

namespace hl {

HL_REGISTER_COMPONENT(CharacterInGameManager);

namespace {
GameObject* EntryFor(const std::vector<Ref<GameObject>>& list, Skin skin) {
    // The unsigned cast turns a negative value into a huge index, so the one upper bound refuses
    // both ends.
    auto index = static_cast<std::size_t>(skin);
    return index < list.size() ? list[index].Get() : nullptr;
}
}  // namespace

void CharacterInGameManager::Reflect(TypeBuilder<CharacterInGameManager>& t) {
    t.Field("_arrayOfMaleCharacters", &CharacterInGameManager::_arrayOfMaleCharacters)
        .Field("_arrayOfFemaleCharacters", &CharacterInGameManager::_arrayOfFemaleCharacters);
}

Skin CharacterInGameManager::ChosenSkin() {
    return GameSeams::chosenSkin ? GameSeams::chosenSkin() : Skin::Doge;
}

GameObject* CharacterInGameManager::GetMaleCharacter() const {
    return MaleCharacterFor(ChosenSkin());
}
GameObject* CharacterInGameManager::GetFemaleCharacter() const {
    return FemaleCharacterFor(ChosenSkin());
}

GameObject* CharacterInGameManager::MaleCharacterFor(Skin skin) const {
    return EntryFor(_arrayOfMaleCharacters, skin);
}
GameObject* CharacterInGameManager::FemaleCharacterFor(Skin skin) const {
    return EntryFor(_arrayOfFemaleCharacters, skin);
}

}  // namespace hl
