// Every shipped Combo level, played headless: a protective line keeps the pet alive through the
// countdown and the level is won (and the next level stored); a useless one lets the bees win.
#include <gtest/gtest.h>

#include "RoundFixture.h"

using namespace hl;
using namespace hl::e2e;

namespace {

struct LevelCase {
    int level;
    const char* shield;  // world units
};

// An arch over the pet whose feet stand on the ground or the pet's ledge.
const LevelCase kLevels[] = {
    {1, "-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85"},
    {2, "-0.8,-6.85 -0.7,-5 0.2,-4.3 1.7,-4 3.2,-4.3 4.1,-5 4.2,-6.85"},
    {3, "-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85"},
    {4, "-2,-6.85 -1.8,-3.6 -1.2,-2.9 0,-2.6 1.2,-2.9 1.8,-3.6 2,-6.85"},
    {5, "-2.6,-3.5 -1.5,-2.9 0,-2.7 1.5,-2.9 2.6,-3.5"},
    {6, "-2,-6.85 -1.95,-4.5 -1.5,-3.9 0,-3.7 1.5,-3.9 1.95,-4.5 2,-6.85"},
    {7, "-3.3,-6.85 -3.2,-5 -2.3,-4.3 -0.8,-4 0.7,-4.3 1.6,-5 1.7,-6.85"},
    {8, "-1.7,-6.85 -1.6,-5 -0.7,-4.3 0.8,-4 2.3,-4.3 3.2,-5 3.3,-6.85"},
    {9, "-1.55,-5.25 -1.45,-4.1 -0.8,-3.6 0,-3.5 0.8,-3.6 1.45,-4.1 1.55,-5.25"},
    {10, "-1.55,-5.66 -1.45,-4.5 -0.8,-4 0,-3.9 0.8,-4 1.45,-4.5 1.55,-5.66"},
    {11, "-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85"},
    {12, "-3.55,-4.4 -3.45,-3.3 -2.9,-2.8 -2.1,-2.7 -1.3,-2.8 -0.75,-3.3 -0.6,-4.4"},
};

const char* kUselessStroke = "4,8 4.5,8.5";

class ComboLevelTest : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(ComboLevelTest, ShieldKeepsThePetAliveUntilTheCountdownWins) {
    const LevelCase& c = GetParam();
    RoundOutcome r = PlayRound(GameMode::Combo, c.level, c.shield, 12.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "won") << r.report.dump();
    EXPECT_EQ(r.report["gameState"], "Ended");
    EXPECT_NEAR(r.report["gameTime"].get<double>(), 7 / 0.75, 0.1) << "levels up to 50 count 7 units";
    // Fresh progress is level 1: winning it stores 2; winning a later level chosen directly is
    // replaying past the progress and stores nothing.
    EXPECT_EQ(r.report["savedLevel"], c.level == 1 ? 2 : 1);
    for (auto& pet : r.report["pets"]) {
        EXPECT_GT(pet["health"].get<int>(), 0) << r.report.dump();
        EXPECT_TRUE(pet["active"].get<bool>());
    }
}

TEST_P(ComboLevelTest, UselessLineLetsTheBeesWin) {
    const LevelCase& c = GetParam();
    RoundOutcome r = PlayRound(GameMode::Combo, c.level, kUselessStroke);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "lost") << r.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ComboLevelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });
