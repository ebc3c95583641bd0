// Every level of every mode list, played headless with its stored solution
// (content/solutions/<level>.json, found by tools/solver): the line wins on every seed it was
// proven on, the pets live and the countdown runs its full length; a useless line lets the bees
// win. A listed level without a stored solution fails here. A level listed by several modes is
// played in each of them.
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "engine/assets/ContentLoader.h"
#include "game/level/LevelTimerModel.h"
#include "game/tools/LevelSolution.h"
#include "game/tools/ShippedLevels.h"

using namespace hl;
using namespace hl::e2e;

namespace {

const char* kUselessStroke = "4,8 4.5,8.5";

std::vector<ShippedLevel> Listed() {
    std::vector<ShippedLevel> levels;
    std::string error;
    if (!ShippedLevels::All(levels, &error)) ADD_FAILURE() << error;
    return levels;
}

std::string ModeName(GameMode m) { return std::string(EnumNames<GameMode>::names[static_cast<int>(m)]); }

int LevelCountOf(GameMode mode) {
    int count = 0;
    for (const ShippedLevel& l : Listed()) count += l.mode == mode;
    return count;
}

class ShippedLevelTest : public ::testing::TestWithParam<ShippedLevel> {};

}  // namespace

namespace hl {
void PrintTo(const ShippedLevel& l, std::ostream* os) { *os << l.name << " (level " << l.number << ")"; }
}  // namespace hl

TEST(ShippedLevels, EveryModeListNamesLevelsByTheirObjectNames) {
    std::vector<ShippedLevel> levels = Listed();
    ASSERT_FALSE(levels.empty());
    for (const ShippedLevel& l : levels) {
        Json j;
        std::string error;
        ASSERT_TRUE(ContentLoader::ReadJson(l.address, j, &error)) << error;
        EXPECT_EQ(j.value("name", ""), l.name) << l.address;
    }
}

TEST_P(ShippedLevelTest, StoredSolutionWinsOnItsSeedsAndAUselessLineLoses) {
    const ShippedLevel& level = GetParam();
    LevelSolution solution;
    std::string error;
    ASSERT_TRUE(LevelSolution::Load(level.name, solution, &error))
        << error << "\nstore one with: hivelark_solver --mode " << ModeName(level.mode) << " --level " << level.number;
    // A level listed by several modes has one solution (found in one of them); it must win in all.
    EXPECT_EQ(solution.winRate, 1.0);
    for (std::uint32_t seed : solution.seeds) {
        RoundOutcome r = PlayRound(level.mode, level.number, solution.stroke, 30.0, "", seed);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.outcome, "won") << "seed " << seed << ": " << r.report.dump();
        EXPECT_EQ(r.report["gameState"], "Ended");
        EXPECT_NEAR(r.report["gameTime"].get<double>(), LevelTimerModel::TimerForLevel(level.number) / 0.75, 0.1)
            << "the countdown runs at three quarters of game time";
        // Fresh progress is level 1: winning it stores 2 (a mode of one level stays at 1); winning
        // a later level chosen directly is replaying past the progress and stores nothing.
        EXPECT_EQ(r.report["savedLevel"], level.number == 1 ? std::min(2, LevelCountOf(level.mode)) : 1);
        if (level.mode == GameMode::Couple) {
            EXPECT_EQ(r.report["pets"].size(), 2u) << "a male and a female pet";
        }
        for (auto& pet : r.report["pets"]) {
            EXPECT_GT(pet["health"].get<int>(), 0) << r.report.dump();
            EXPECT_TRUE(pet["active"].get<bool>());
        }
    }
    RoundOutcome useless = PlayRound(level.mode, level.number, kUselessStroke, 30.0, "", solution.seeds.front());
    ASSERT_TRUE(useless.error.empty()) << useless.error;
    EXPECT_EQ(useless.outcome, "lost") << useless.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Listed, ShippedLevelTest, ::testing::ValuesIn(Listed()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                             return ModeName(info.param.mode) + "_" + info.param.name;
                         });
