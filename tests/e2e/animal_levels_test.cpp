// Every Crocodile and Beetle level, played headless: its stored solution (a line that keeps the
// bees off the pet and stands in the animal's way) wins on every stored seed; a useless line
// loses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RoundFixture.h"
#include "game/core/GameTypes.h"

using namespace hl;
using namespace hl::e2e;

namespace {

// Pairs each level with the name of its solution file and plays it through PlaySeeded, which
// builds a new runner for every round. AllLevels supplies the parameters, and the name in each
// serves as the solution's file name, as the value expected inside that file and as the test's own
// name. The mode and the number, not the name, pick the level that is played.
struct AnimalLevel {
    GameMode mode;
    int level;         // 1-based number in the mode's list
    std::string name;  // the level's name, which names its stored solution
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type; without
// it a failing parameter prints as raw bytes.
void PrintTo(const AnimalLevel& level, std::ostream* os) { *os << level.name; }

std::vector<AnimalLevel> AllLevels() {
    std::vector<AnimalLevel> levels;
    for (int i = 0; i < 12; ++i) {
        levels.push_back({GameMode::Crocodile, i + 1, "W_Level" + std::to_string(1 + i)});
        // Beetle names start at 21: i = 0 pairs level 1 with C_Level21, and i = 11 pairs level 12
        // with C_Level32.
        levels.push_back({GameMode::Beetle, i + 1, "C_Level" + std::to_string(21 + i)});
    }
    return levels;
}

nlohmann::json StoredSolution(const std::string& name) {
    std::ifstream in(std::string(HIVELARK_SOURCE_DIR) + "/content/solutions/" + name + ".json");
    if (!in) return nullptr;
    // With exceptions off, malformed text gives a discarded value. Like the null for a missing
    // file it is not an object, so the test needs one check for both.
    return nlohmann::json::parse(in, nullptr, false);
}

RoundOutcome PlaySeeded(GameMode mode, int level, const std::string& stroke, int seed) {
    RegisterGameScenes();
    HeadlessRunner::Config config;
    config.seed = seed;
    HeadlessRunner runner(config);
    return PlayRoundIn(runner, mode, level, stroke, 12.0);
}

class AnimalLevelTest : public ::testing::TestWithParam<AnimalLevel> {};

}  // namespace

TEST_P(AnimalLevelTest, StoredSolutionWinsOnEverySeed) {
    const AnimalLevel& c = GetParam();
    nlohmann::json solution = StoredSolution(c.name);
    ASSERT_TRUE(solution.is_object()) << "no stored solution for " << c.name;
    EXPECT_EQ(solution["level"], c.name);
    EXPECT_EQ(solution["mode"], EnumNames<GameMode>::names[static_cast<int>(c.mode)]);
    // An empty list would run the loop below zero times and pass without playing.
    ASSERT_FALSE(solution["seeds"].empty());
    for (int seed : solution["seeds"]) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RoundOutcome r = PlaySeeded(c.mode, c.level, solution["stroke"].get<std::string>(), seed);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.outcome, "won") << r.report.dump();
        for (auto& pet : r.report["pets"]) {
            // Checked apart from health, so a pet that is switched off with health left still
            // fails.
            EXPECT_TRUE(pet["active"].get<bool>()) << "the animal got the pet";
            EXPECT_GT(pet["health"].get<int>(), 0);
        }
    }
}

TEST_P(AnimalLevelTest, UselessLineLoses) {
    const AnimalLevel& c = GetParam();
    RoundOutcome r = PlaySeeded(c.mode, c.level, "4,8 4.5,8.5", 1);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "lost") << r.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, AnimalLevelTest, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<AnimalLevel>& info) {
                             return info.param.name;
                         });
