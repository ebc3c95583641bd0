// The same scripted round with the same seed plays the same, byte for byte: in separate
// processes and twice in one process. Another seed plays differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "RoundFixture.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
// Plays one fixed Combo round several times and compares the complete reports as text. Report does
// so in a child process, while the last test uses two runners in turn within this process, where
// state left by the first would show in the second.
const char* const _constStroke = "-2.5,-6.85 -1.5,-4.3 0,-4 1.5,-4.3 2.5,-6.85";

std::string Report(int seed, const std::string& name) {
    const hl::test::TempFolder data("determinism-" + name);
    const std::string dir = data.String();
    hl::test::ProgramRun r = hl::test::RunHivelark(
        std::string("--headless --mode Combo --level 1 --stroke \"") + _constStroke +
        "\" --seconds 4 --seed " + std::to_string(seed) + " --report --data-dir " + dir);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
}

TEST(DeterminismTest, OneSeedOneRoundInSeparateProcessesAnotherSeedAnotherRound) {
    const std::string first = Report(7, "a"), second = Report(7, "b"), other = Report(8, "c");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Matching reports would say little about the swarm if they listed no bees.
    EXPECT_GT(nlohmann::json::parse(first)["bees"].size(), 0u);
}

TEST(DeterminismTest, OneSeedOneRoundTwiceInOneProcess) {
    std::string reports[2];
    for (auto& report : reports) {
        // Declared before the runner, so it is destroyed after it and the folder exists for the
        // runner's whole life.
        const hl::test::TempFolder data("determinism");
        hl::RegisterGameScenes();
        hl::HeadlessRunner::Config config;
        config.dataDir = data.String();
        config.seed = 7;
        hl::HeadlessRunner runner(config);
        auto round = hl::e2e::PlayRoundIn(runner, hl::GameMode::Combo, 1, _constStroke, 4);
        ASSERT_TRUE(round.error.empty()) << round.error;
        report = round.report.dump();
    }
    EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
