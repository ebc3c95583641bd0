#pragma once
// A level's stored solution: content/solutions/<LevelName>.json, written by the level solver
// (tools/solver) and read by the hint capture and the end-to-end replay:
//
//   {"level": "S_Level1", "mode": "Combo", "stroke": "-2.2,-6.85 ... 2.2,-6.85",
//    "seeds": [1, 2, 3], "winRate": 1.0, ...}
//
// "stroke" is the text the --stroke option takes (world units); "seeds" the random seeds it was
// proven to win on; "winRate" the share of those seeds it won. Further fields are kept as read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ReflectFwd.h"
#include "game/core/GameTypes.h"

namespace hl {

struct LevelSolution {
    std::string level;
    GameMode mode = GameMode::Combo;
    std::string stroke;
    std::vector<std::uint32_t> seeds;
    double winRate = 0;
    Json extra = Json::object();  // every other field, written back unchanged

    // Content address of a level's solution ("solutions/S_Level1.json").
    static std::string AddressOf(const std::string& levelName);

    static bool FromJson(const Json& j, LevelSolution& out, std::string* error);
    Json ToJson() const;
    // Reads the solution of a level from the content folder; false with *error.
    static bool Load(const std::string& levelName, LevelSolution& out, std::string* error);
    // Writes it to the content folder (a temporary file renamed into place).
    bool Save(std::string* error) const;
};

}  // namespace hl
