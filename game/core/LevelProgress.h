#pragma once
// The stored level progress of a mode (the furthest level reached, "comboVal" ... "beetleVal"),
// as the level list and the level progression read it. The value is clamped to the mode's
// levels: levels removed from the content since it was stored, or a damaged value, would
// otherwise leave the player on a level that does not exist.
#include "game/core/GameThemeLevels.h"

namespace hl {

class LevelProgress {
public:
    // The mode whose level list this is, by identity with GameManager::ArrayOfGameThemes(); -1
    // for a list that is no mode's (or without a game manager).
    static int ModeIndexOf(const GameThemeLevelsPtr& levels);
    // The stored current level of a mode, clamped to [1, levelCount]; 1 without a stored value,
    // for an unknown mode or for a mode without levels.
    static int Load(int modeIndex, int levelCount);
    // Stores level as the mode's current level; nothing for an unknown mode.
    static void Save(int modeIndex, int level);
};

}  // namespace hl
