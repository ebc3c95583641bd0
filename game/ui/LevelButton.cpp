/*
 * Registers the level button component and binds its number text to scene data.
 */
#include "game/ui/LevelButton.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

void LevelButton::Reflect(TypeBuilder<LevelButton>& t) {
    t.Field("_numberText", &LevelButton::_numberText);
}

HL_REGISTER_COMPONENT(LevelButton);

}  // namespace hl
