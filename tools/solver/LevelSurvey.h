#pragma once
// What the solver needs to know of a level to draw candidate lines: where the pets, hives and
// obstacles are once the level has been spawned in the game scene (world units).
#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Math.h"
#include "game/core/GameTypes.h"

namespace hl::solver {

struct Box {
    Vec2 min, max;
    bool Contains(Vec2 p, float margin = 0) const {
        return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin &&
               p.y <= max.y + margin;
    }
};

struct SurveyedPet {
    Vec2 position;  // centre of its colliders
    Box box;        // around its colliders
    float floor;    // top of what it stands on (or a little below it over a gap)
};

struct LevelSurvey {
    std::string name;
    Vec2 screen;  // world x and y of the screen's top-right corner
    std::vector<SurveyedPet> pets;
    std::vector<Vec2> hives;
    std::vector<Box> obstacles;   // solid level pieces the line cannot be drawn through
    std::vector<Box> noDrawing;   // restricted areas
    std::vector<Box> water;
    std::vector<Box> dangers;     // lava and hazards

    Json ToJson() const;
    static LevelSurvey FromJson(const Json& j);
};

// Boots a headless game, enters the level and surveys it. "" on success, else the error (the
// content loader's error for a level file that does not load).
// The candidate lines are drawn there too, asking the live level where the drawer refuses to go.
struct Candidate;
std::string SurveyLevel(GameMode mode, int level, const std::string& address, const std::string& dataDir,
                        LevelSurvey& out, std::vector<Candidate>& candidates);

}  // namespace hl::solver
