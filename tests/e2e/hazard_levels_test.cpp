// Every Bomb level and every hazard level of the other modes, played headless: the stored
// solution's line wins, a useless line loses (the bees, a bomb or a hazard get the pet).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RoundFixture.h"

using namespace hl;
using namespace hl::e2e;

namespace {

// Plays each row of a hand-written table twice, once with its stored line and once with a useless
// one. StoredStroke turns the row's name into a line, while PlayRound picks the level by mode and
// number and gives every round a new runner.
struct HazardLevel {
    GameMode mode;
    int level;
    const char* name;
};

// The number and the name in a row must mean the same level, or a solution would be played on the
// wrong one. Combo starts at 13 and Couple at 3, because the lower numbers have tests of their
// own.
const HazardLevel kLevels[] = {
    {GameMode::Bomb, 1, "A_Level1"},     {GameMode::Bomb, 2, "A_Level2"},
    {GameMode::Bomb, 3, "A_Level3"},     {GameMode::Bomb, 4, "A_Level4"},
    {GameMode::Bomb, 5, "A_Level5"},     {GameMode::Bomb, 6, "A_Level6"},
    {GameMode::Bomb, 7, "A_Level7"},     {GameMode::Bomb, 8, "A_Level8"},
    {GameMode::Bomb, 9, "A_Level9"},     {GameMode::Bomb, 10, "A_Level10"},
    {GameMode::Bomb, 11, "A_Level11"},   {GameMode::Bomb, 12, "A_Level12"},
    {GameMode::Bomb, 13, "A_Level13"},   {GameMode::Bomb, 14, "A_Level14"},
    {GameMode::Bomb, 15, "A_Level15"},   {GameMode::Combo, 13, "S_Level13"},
    {GameMode::Combo, 14, "S_Level14"},  {GameMode::Combo, 15, "S_Level15"},
    {GameMode::Combo, 16, "S_Level16"},  {GameMode::Combo, 17, "S_Level17"},
    {GameMode::Combo, 18, "S_Level18"},  {GameMode::Couple, 3, "IL_Level3"},
    {GameMode::Couple, 4, "IL_Level4"},
};

const char* kUselessStroke = "4,8 4.5,8.5";

std::string StoredStroke(const std::string& level) {
    std::ifstream in(std::string(HIVELARK_SOURCE_DIR) + "/content/solutions/" + level + ".json");
    if (!in) return "";
    nlohmann::json solution = nlohmann::json::parse(in, nullptr, false);
    // Refuses a file whose inner level differs from its file name, such as a copy of A_Level1
    // saved as A_Level2 with the old level left in it. Every failure here returns an empty string,
    // so the caller needs a single check.
    if (!solution.is_object() || solution.value("level", "") != level) return "";
    return solution.value("stroke", "");
}

class HazardLevelTest : public ::testing::TestWithParam<HazardLevel> {};

}  // namespace

TEST_P(HazardLevelTest, StoredSolutionWins) {
    const HazardLevel& c = GetParam();
    std::string stroke = StoredStroke(c.name);
    ASSERT_FALSE(stroke.empty()) << "no stored solution for " << c.name;
    // Seeds stored in the solution are not read here; the round uses PlayRound's default seed of
    // 1.
    RoundOutcome r = PlayRound(c.mode, c.level, stroke, 12.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "won") << r.report.dump();
    for (auto& pet : r.report["pets"]) EXPECT_GT(pet["health"].get<int>(), 0) << r.report.dump();
}

TEST_P(HazardLevelTest, UselessLineLoses) {
    const HazardLevel& c = GetParam();
    RoundOutcome r = PlayRound(c.mode, c.level, kUselessStroke, 12.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "lost") << r.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, HazardLevelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<HazardLevel>& info) {
                             // Names must be unique within the suite, and GoogleTest accepts only
                             // letters, digits and underscores in them.
                             return std::string(info.param.name);
                         });
