/*
 * Turns a game state into text, with "?" for a value outside the enum.
 */
#include "game/core/GameTypes.h"

namespace hl {

const char* ToString(GameState state) {
    auto index = static_cast<std::size_t>(state);
    const auto& names = EnumNames<GameState>::names;
    return index < names.size() ? names[index] : "?";
}

}  // namespace hl
