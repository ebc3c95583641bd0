// A data folder where progress cannot be written: the player is told on the screen, once, and
// the report states what the file holds instead of claiming the new level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "RoundFixture.h"
#include "TempFolder.h"
#include "engine/core/FindObjects.h"
#include "game/ui/SaveProblemNotice.h"

namespace {

namespace fs = std::filesystem;
const char* const _constShield = "-2.5,-6.85 -2.4,-5 -1.5,-4.3 0,-4 1.5,-4.3 2.4,-5 2.5,-6.85";

// A folder whose preferences file cannot be replaced, even for root: its name is a folder.
struct UnwritableDataDir {
    UnwritableDataDir() { fs::create_directories(folder / "preferences.json"); }
    hl::test::TempFolder folder{"unsaved"};
};

TEST(SaveProblemTest, TheReportStatesWhatIsOnDisk) {
    const UnwritableDataDir data;
    const std::string dir = data.folder.String();
    hl::test::ProgramRun r = hl::test::RunHivelark(std::string("--headless --mode Combo --stroke \"") +
                                                   _constShield + "\" --seconds 12 --report --data-dir " + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["savedLevel"], 1) << "the win could not be stored";
    EXPECT_EQ(report["progressSaved"], false);
}

TEST(SaveProblemTest, ThePlayerIsToldOnceOnTheScreenWhereProgressCannotBeSaved) {
    const UnwritableDataDir data;
    const std::string dir = data.folder.String();
    hl::RegisterGameScenes();
    hl::HeadlessRunner::Config config;
    config.dataDir = dir;
    hl::HeadlessRunner runner(config);
    auto won = hl::e2e::PlayRoundIn(runner, hl::GameMode::Combo, 1, _constShield, 12);
    ASSERT_EQ(won.outcome, "won") << won.error;
    hl::SaveProblemNotice* notice = hl::SaveProblemNotice::Instance();
    ASSERT_NE(notice, nullptr);
    runner.AdvanceFrames(2);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_NE(notice->Message().find(dir), std::string::npos) << notice->Message();
    runner.AdvanceSeconds(hl::SaveProblemNotice::_constShownSeconds + 1);
    EXPECT_FALSE(notice->IsShown()) << "shown for a while, then out of the way";
}

}  // namespace
