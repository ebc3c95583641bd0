/*
 * Keeps a Markdown table of levels up to date, one row at a time. An update reads the rows already
 * in the file, puts the new row in place of the one with the same mode and level number, and
 * writes the whole table back in sorted order. The header is written afresh, so other text in the
 * file is not kept.
 */
#include "DifficultyTable.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "game/tools/ScriptedRound.h"

namespace hl::solver {
namespace {

const char* kHeader =
    "# Level difficulty\n"
    "\n"
    "Written by the level solver (`hivelark_solver`, see `tools/solver`). For every level it solved:\n"
    "how many candidate lines it played, how many of them won on every seed, and that share (the\n"
    "difficulty figure: the lower, the fewer lines save the pet). The stored solution is the\n"
    "winning line with the fewest points (`content/solutions/<level>.json`). \"kept\" marks a level\n"
    "measured with `--keep-winning`: its stored line still won on its seeds and was left as it is\n"
    "(\"found by hand\" when the solver did not find it).\n"
    "\n"
    "| Mode | Level | Name | Candidates | Winning | Share | Stored line |\n"
    "|---|---|---|---|---|---|---|\n";

// "| a | b |" gives "a" and "b": the text before the first bar is dropped, and a blank cell
// becomes an empty string.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|')) {
        auto b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
        cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
    }
    return cells;
}

}  // namespace

bool UpdateDifficultyTable(const std::filesystem::path& file, const DifficultyRow& row, std::string* error) {
    // Existing rows by (mode, level number).
    std::map<std::pair<int, int>, std::string> rows;
    // A missing file yields no rows, and the table then starts with the new one.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto cells = Cells(line);
        GameMode mode;
        if (cells.size() < 7 || !ScriptedRound::ParseMode(cells[0], mode)) continue;
        // Numeric keys put level 2 before level 10; the old line is kept as it was written.
        rows[{static_cast<int>(mode), std::atoi(cells[1].c_str())}] = line;
    }
    in.close();
    char share[32];
    // 3 wins out of 40 give "7.5%"; no candidates give "0.0%" instead of a division by zero.
    std::snprintf(share, sizeof share, "%.1f%%", row.candidates ? 100.0 * row.winning / row.candidates : 0.0);
    rows[{static_cast<int>(row.mode), row.level}] =
        "| " + std::string(EnumNames<GameMode>::names[static_cast<int>(row.mode)]) + " | " +
        std::to_string(row.level) + " | " + row.name + " | " + std::to_string(row.candidates) + " | " +
        std::to_string(row.winning) + " | " + share + " | " + row.solution + " |";
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp);
        out << kHeader;
        for (auto& [key, text] : rows) out << text << "\n";
        // The flush brings out write errors while the old table is still untouched; the scope then
        // closes the file before the rename.
        if (!out.flush()) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec && error) *error = "cannot replace " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace hl::solver
