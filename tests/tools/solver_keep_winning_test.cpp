// The solver's --keep-winning: a level whose stored line still wins keeps it byte for byte, and
// a stored line that has stopped winning is replaced by one the solver proves. The solver runs
// on a copy of the content folder (its solutions folder is the copy's own), so the shipped
// solutions are never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "e2e/ProgramRun.h"
#include "engine/platform/Settings.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

// A level with few candidate lines, so that a whole solve takes a few seconds.
constexpr const char* kLevel = "S_Level56";

// The content folder, every entry linked except the solutions, which hold only the level's own.
void MirrorContent(const fs::path& to, const std::string& storedSolution) {
    const fs::path from = Settings::ContentDir();
    for (const fs::directory_entry& e : fs::directory_iterator(from))
        if (e.path().filename() != "solutions") fs::create_symlink(fs::absolute(e.path()), to / e.path().filename());
    fs::create_directory(to / "solutions");
    std::ofstream(to / "solutions" / (std::string(kLevel) + ".json"), std::ios::binary) << storedSolution;
}

TEST(SolverKeepWinningTest, AStoredLineThatStillWinsIsKeptAndOneThatLosesIsReplaced) {
    const std::string shipped = ReadFile(Settings::ContentDir() / "solutions" / (std::string(kLevel) + ".json"));
    ASSERT_FALSE(shipped.empty());
    std::string losing = shipped;
    const std::size_t stroke = losing.find("\"stroke\"");
    ASSERT_NE(stroke, std::string::npos);
    const std::size_t start = losing.find('"', losing.find(':', stroke)) + 1;
    losing.replace(start, losing.find('"', start) - start, "4,8 4.5,8.5");
    struct Case {
        const char* what;
        std::string stored;
        bool isKept;
    } cases[] = {
        {"the shipped line", shipped, true},
        {"a line that misses the pet", losing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("solver");
        const fs::path content = folder / "content";
        fs::create_directory(content);
        MirrorContent(content, c.stored);
        const fs::path table = folder / "difficulty.md";
        const ProgramRun run = RunProgram(
            HIVELARK_SOLVER_BINARY,
            std::string("--mode QueenBee --name ") + kLevel + " --keep-winning --seeds 1 --extra-seeds 0 -j 2 --table '" +
                table.string() + "'",
            "HIVELARK_CONTENT_DIR='" + content.string() + "'");
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string after = ReadFile(content / "solutions" / (std::string(kLevel) + ".json"));
        const std::string row = ReadFile(table);
        if (c.isKept) {
            EXPECT_EQ(after, c.stored) << "kept byte for byte";
            EXPECT_NE(row.find(std::string("| ") + kLevel + " |"), std::string::npos) << row;
            EXPECT_NE(row.find("kept: "), std::string::npos) << "its difficulty is still measured: " << row;
        } else {
            EXPECT_EQ(after.find("4,8 4.5,8.5"), std::string::npos) << "replaced: " << after;
            EXPECT_NE(after.find("\"family\""), std::string::npos) << "by a line the solver found";
            EXPECT_EQ(row.find("kept: "), std::string::npos) << row;
        }
    }
}

}  // namespace
}  // namespace hl::test
