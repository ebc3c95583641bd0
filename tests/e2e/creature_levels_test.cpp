// The Wasp, QueenBee and Spider levels, played headless: the stored solution of each level keeps
// its pet alive through the countdown on its first stored seed, and a useless line loses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RoundFixture.h"

using namespace hl;
using namespace hl::e2e;

namespace {

// Plays 36 cases, twelve numbers in each of three modes, and reads each level's name from content
// at run time. LevelName looks the number up in the mode's theme file, and that name leads to the
// solution file and is checked against the level stored inside it. ReadJson serves both lookups,
// while PlaySeeded plays by mode and number.
struct CreatureLevel {
    GameMode mode;
    const char* themeFile;
    int number;  // 1-based place in the mode's list
};

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    // Malformed text gives a discarded value and a missing file gives null; callers catch both by
    // asking is_object.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string LevelName(const CreatureLevel& c) {
    nlohmann::json theme =
        ReadJson(std::string(HIVELARK_SOURCE_DIR) + "/content/themes/" + c.themeFile);
    // Number 12 needs at least 12 entries, and its name is at index 11. A missing list counts as
    // size 0, since indexing this non-const object by an absent key inserts null, so it also ends
    // in an empty name.
    if (!theme.is_object() || theme["listOfLevels"].size() < static_cast<std::size_t>(c.number))
        return "";
    return theme["listOfLevels"][c.number - 1].get<std::string>();
}

std::vector<CreatureLevel> AllLevels() {
    std::vector<CreatureLevel> levels;
    for (int n = 1; n <= 12; ++n) {
        levels.push_back({GameMode::Wasp, "wasp.json", n});
        levels.push_back({GameMode::QueenBee, "queen_bee.json", n});
        levels.push_back({GameMode::Spider, "spider.json", n});
    }
    return levels;
}

RoundOutcome PlaySeeded(GameMode mode, int level, const std::string& stroke, std::uint32_t seed) {
    RegisterGameScenes();
    HeadlessRunner::Config config;
    config.seed = seed;
    HeadlessRunner runner(config);
    return PlayRoundIn(runner, mode, level, stroke, 12.0);
}

class CreatureLevelTest : public ::testing::TestWithParam<CreatureLevel> {};

}  // namespace

TEST_P(CreatureLevelTest, StoredSolutionWins) {
    const CreatureLevel& c = GetParam();
    std::string name = LevelName(c);
    ASSERT_FALSE(name.empty()) << c.themeFile << " lists fewer than " << c.number << " levels";
    nlohmann::json solution =
        ReadJson(std::string(HIVELARK_SOURCE_DIR) + "/content/solutions/" + name + ".json");
    ASSERT_TRUE(solution.is_object()) << "no stored solution for " << name;
    EXPECT_EQ(solution["level"], name);
    // Must come before seeds[0] is read, since an empty list has no number to convert.
    ASSERT_FALSE(solution["seeds"].empty());
    RoundOutcome r = PlaySeeded(c.mode, c.number, solution["stroke"].get<std::string>(),
                                solution["seeds"][0].get<std::uint32_t>());
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "won") << name << " " << r.report.dump();
    for (auto& pet : r.report["pets"]) EXPECT_GT(pet["health"].get<int>(), 0) << name;
}

TEST_P(CreatureLevelTest, UselessLineLoses) {
    const CreatureLevel& c = GetParam();
    RoundOutcome r = PlaySeeded(c.mode, c.number, "4,8 4.5,8.5", 1);
    ASSERT_TRUE(r.error.empty()) << r.error;
    // The text after << is evaluated only when the check fails, so a passing test does not read
    // the theme file here.
    EXPECT_EQ(r.outcome, "lost") << LevelName(c) << " " << r.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, CreatureLevelTest, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<CreatureLevel>& info) {
                             // Numbers repeat across the modes, so the mode keeps test names
                             // unique, as in WaspLevel3 and SpiderLevel3. Any other mode would be
                             // called Spider, so one added to AllLevels needs its own branch here.
                             std::string mode = info.param.mode == GameMode::Wasp       ? "Wasp"
                                                : info.param.mode == GameMode::QueenBee ? "QueenBee"
                                                                                        : "Spider";
                             return mode + "Level" + std::to_string(info.param.number);
                         });
