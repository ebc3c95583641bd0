// The hivelark program as a user runs it: options, exit codes, the scripted round's report,
// saved data in the data folder, and a real window when a display is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"
#include "TempFolder.h"

namespace {

using hl::test::ProgramRun;

// Runs the program as a separate process and judges it from outside, by its exit code, its output
// and the files it leaves. Runs that boot or play get a TempFolder as their data folder, so no
// test sees another's progress. The progress test reuses one folder for two runs on purpose,
// because the second must find what the first one saved.
ProgramRun Hivelark(const std::string& args, const std::string& env = "") {
    return hl::test::RunHivelark(args, env);
}

}  // namespace

TEST(AppShellTest, HeadlessBootRunsAndExitsCleanly) {
    const hl::test::TempFolder data("e2e-boot");
    const std::string dir = data.String();
    ProgramRun r = Hivelark("--headless --frames 600 --data-dir " + dir);
    EXPECT_EQ(r.code, 0);
    // The log shows that --data-dir was obeyed, which the exit code alone would not.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "hivelark.log"));
}

TEST(AppShellTest, HelpListsTheOptionsAndBadArgumentsExitWithTwo) {
    ProgramRun help = Hivelark("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--headless", "--mode", "--stroke", "--report", "--data-dir"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.out.find("Gv5#"), std::string::npos) << "secrets never shown";
    // Each row breaks one rule: an unknown option, a frame count that is no number, a mode without
    // a stroke, an unknown mode, a level below 1, a point with one coordinate, a scripted round
    // without --headless, and a level number that is too high.
    const char* bad[] = {"--frobnicate", "--headless --frames lots", "--headless --mode Combo",
                         "--headless --mode Nope --stroke \"0,0 1,1\"",
                         "--headless --mode Combo --level 0 --stroke \"0,0 1,1\"",
                         "--headless --mode Combo --stroke \"0,0 1\"",
                         "--mode Combo --stroke \"0,0 1,1\"",
                         "--headless --mode Combo --level 99 --stroke \"0,0 1,1\""};
    for (const char* args : bad) EXPECT_EQ(Hivelark(args).code, 2) << args;
}

TEST(AppShellTest, ScriptedRoundPrintsOneJsonReport) {
    const hl::test::TempFolder data("e2e-report");
    const std::string dir = data.String();
    ProgramRun r = Hivelark("--headless --mode Combo --level 1 --stroke \"-2.5,-6.85 -1.5,-4.3 0,-4 1.5,-4.3 2.5,-6.85\" "
                     "--stroke-speed 6 --seconds 2 --seed 3 --report --data-dir " + dir);
    ASSERT_EQ(r.code, 0);
    // parse throws on anything but a single JSON value, so stray text on the output would fail
    // here too.
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["mode"], "Combo");
    EXPECT_EQ(report["level"], 1);
    // Two seconds is well inside the countdown of 7 / 0.75, about 9.3 seconds, so the round must
    // still be going.
    EXPECT_EQ(report["gameState"], "Running");
    EXPECT_GT(report["linePoints"].get<int>(), 10);
    EXPECT_NEAR(report["gameTime"].get<double>(), 2.0, 0.05);
    ASSERT_EQ(report["pets"].size(), 1u);
    EXPECT_EQ(report["pets"][0]["health"], 100);
    // Same seed, same round.
    ProgramRun again = Hivelark("--headless --mode Combo --level 1 --stroke \"-2.5,-6.85 -1.5,-4.3 0,-4 1.5,-4.3 2.5,-6.85\" "
                         "--stroke-speed 6 --seconds 2 --seed 3 --report --data-dir " + dir);
    // The whole text is compared, so the report may hold nothing that varies between runs. The
    // folder is reused as well, so leftovers of the first run must not change the second.
    EXPECT_EQ(again.out, r.out);
}

TEST(AppShellTest, WindowOpensAndClosesCleanly) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The TempFolder is a temporary that lives until the end of this statement, so the folder
    // outlasts the run. Unsetting SDL_VIDEODRIVER lets SDL choose a real display driver, while the
    // dummy audio driver needs no sound device.
    ProgramRun r = Hivelark("--frames 90 --data-dir " + hl::test::TempFolder("e2e-window").String(),
                     "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.code, 0);
}

TEST(AppShellTest, ProgressIsStoredAndReadBackByANewProcess) {
    const hl::test::TempFolder data("e2e-progress");
    const std::string dir = data.String();
    const std::string shield = "--stroke \"-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85\"";
    // No --level is given, so the program itself must choose the level. Twelve seconds leaves room
    // for the countdown of about 9.3.
    ProgramRun first = Hivelark("--headless --mode Combo " + shield + " --seconds 12 --report --data-dir " + dir);
    ASSERT_EQ(first.code, 0);
    auto a = nlohmann::json::parse(first.out);
    EXPECT_EQ(a["level"], 1) << "a fresh mode starts at level 1";
    EXPECT_EQ(a["outcome"], "won");
    EXPECT_EQ(a["savedLevel"], 2);
    ProgramRun second = Hivelark("--headless --mode Combo --stroke \"4,8 4.5,8.5\" --report --data-dir " + dir);
    ASSERT_EQ(second.code, 0);
    auto b = nlohmann::json::parse(second.out);
    EXPECT_EQ(b["level"], 2) << "the next run continues from the stored progress";
    EXPECT_EQ(b["outcome"], "lost");
    EXPECT_EQ(b["savedLevel"], 2) << "a loss keeps the progress";
}
