#pragma once
// The table of level difficulty in docs/LEVEL_DIFFICULTY.md: for each solved level the share of
// the solver's candidate lines that win on every seed. The solver replaces the rows of the levels
// it solves and keeps the others.
#include <filesystem>
#include <string>

#include "game/core/GameTypes.h"

namespace hl::solver {

struct DifficultyRow {
    GameMode mode;
    int level;
    std::string name;
    int candidates;
    int winning;
    std::string solution;  // family of the stored line
};

// Adds or replaces the row of a level; false with *error when the file cannot be written.
bool UpdateDifficultyTable(const std::filesystem::path& file, const DifficultyRow& row, std::string* error);

}  // namespace hl::solver
