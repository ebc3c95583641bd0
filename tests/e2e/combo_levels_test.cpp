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

// A round arch over the pet whose feet stand on the ground, the pet's ledge or the pit's walls.
const LevelCase kLevels[] = {
    {1, "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0.00,-4.20 0.68,-4.33 1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85"},
    {2, "-0.53,-6.85 -0.42,-6.03 -0.11,-5.29 0.38,-4.71 0.99,-4.33 1.67,-4.20 2.35,-4.33 2.96,-4.71 3.45,-5.29 3.76,-6.03 3.87,-6.85"},
    {3, "-2.40,-6.85 -2.28,-5.91 -1.94,-5.06 -1.41,-4.38 -0.74,-3.95 0.00,-3.80 0.74,-3.95 1.41,-4.38 1.94,-5.06 2.28,-5.91 2.40,-6.85"},
    {4, "-2.00,-6.85 -1.90,-5.54 -1.62,-4.35 -1.18,-3.41 -0.62,-2.81 0.00,-2.60 0.62,-2.81 1.18,-3.41 1.62,-4.35 1.90,-5.54 2.00,-6.85"},
    {5, "-2.75,-3.50 -2.62,-3.13 -2.22,-2.79 -1.62,-2.53 -0.85,-2.36 0.00,-2.30 0.85,-2.36 1.62,-2.53 2.22,-2.79 2.62,-3.13 2.75,-3.50"},
    {6, "-2.10,-6.85 -2.00,-5.85 -1.70,-4.94 -1.23,-4.22 -0.65,-3.76 0.00,-3.60 0.65,-3.76 1.23,-4.22 1.70,-4.94 2.00,-5.85 2.10,-6.85"},
    {7, "-2.80,-6.85 -2.69,-6.03 -2.38,-5.29 -1.89,-4.71 -1.28,-4.33 -0.60,-4.20 0.08,-4.33 0.69,-4.71 1.18,-5.29 1.49,-6.03 1.60,-6.85"},
    {8, "-1.37,-6.85 -1.26,-6.03 -0.95,-5.29 -0.46,-4.71 0.15,-4.33 0.83,-4.20 1.51,-4.33 2.12,-4.71 2.61,-5.29 2.92,-6.03 3.03,-6.85"},
    {9, "-1.55,-5.25 -1.47,-4.71 -1.25,-4.22 -0.91,-3.83 -0.48,-3.59 0.00,-3.50 0.48,-3.59 0.91,-3.83 1.25,-4.22 1.47,-4.71 1.55,-5.25"},
    {10, "-1.55,-5.66 -1.47,-5.12 -1.25,-4.63 -0.91,-4.24 -0.48,-3.99 0.00,-3.90 0.48,-3.99 0.91,-4.24 1.25,-4.63 1.47,-5.12 1.55,-5.66"},
    {11, "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0.00,-4.20 0.68,-4.33 1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85"},
    {12, "-3.53,-4.40 -3.46,-3.87 -3.25,-3.40 -2.93,-3.02 -2.53,-2.78 -2.08,-2.70 -1.63,-2.78 -1.23,-3.02 -0.91,-3.40 -0.70,-3.87 -0.63,-4.40"},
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
