#pragma once
// Candidate lines for a level, in families drawn around its pets, hives and obstacles: domes and
// arcs of several sizes, roofs, walls, corners, V and box shapes, and ramps. Candidates that
// would cross an obstacle, a no-drawing area or a pet, or leave the screen, are left out.
#include <functional>
#include <string>
#include <vector>

#include "LevelSurvey.h"

namespace hl::solver {

struct Candidate {
    std::string family;  // e.g. "dome w2.2 h2.6"
    std::vector<Vec2> points;

    // The --stroke text (two decimals).
    std::string StrokeText() const;
    float Length() const;
};

// Questions about the live level: whether the drawer would refuse a point, and the top of the
// ground below a point (what a foot of a shape stands on).
struct LevelProbe {
    std::function<bool(Vec2)> isRefused;
    std::function<float(Vec2)> floorBelow;
};

std::vector<Candidate> GenerateCandidates(const LevelSurvey& level, const LevelProbe& probe);

Json CandidatesToJson(const std::vector<Candidate>& candidates);
std::vector<Candidate> CandidatesFromJson(const Json& j);

}  // namespace hl::solver
