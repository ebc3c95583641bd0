#pragma once
// The levels the game ships: every entry of every mode's level list, as the boot scene's game
// manager lists the modes (content/scenes/boot.json), and the screenshot testing themes.
#include <string>
#include <vector>

#include "game/core/GameTypes.h"

namespace hl {

struct ShippedLevel {
    GameMode mode = GameMode::Combo;
    int number = 0;       // 1-based position in the mode's list
    std::string address;  // content address of the level asset
    std::string name;     // the file's stem, which is also the level object's name
};

class ShippedLevels {
public:
    // Every level of every mode list, mode by mode in list order; false with *error when the
    // boot scene or a list cannot be read.
    static bool All(std::vector<ShippedLevel>& out, std::string* error);
    // The levels of one mode.
    static bool OfMode(GameMode mode, std::vector<ShippedLevel>& out, std::string* error);
    // The level lists of the screenshot testing themes (Spring, Autumn, Winter, Castle, Couple),
    // by their content addresses, in the game manager's order.
    static bool TestingThemes(std::vector<std::string>& addresses, std::string* error);
    // The stem of a content address ("levels/combo/S_Level1.json" -> "S_Level1").
    static std::string NameOf(const std::string& address);
};

}  // namespace hl
