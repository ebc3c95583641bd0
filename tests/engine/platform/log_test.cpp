/*
 * Checks which messages reach the sink and the log file, how level names are parsed, and that an
 * unwritable path is refused. The sink, minimum level and open file belong to Log as a whole, not
 * to an instance, so a test that changes them must put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {

TEST(LogTest, FiltersByLevelAndAppendsToTheOpenedFile) {
    test::TempFolder folder;
    const auto file = folder / "hivelark.log";
    test::WriteFile(file, "earlier run\n");
    std::vector<std::string> seen;
    Log::SetSink([&](LogLevel, std::string_view message) { seen.emplace_back(message); });
    const LogLevel previous = Log::MinLevel();

    ASSERT_TRUE(Log::OpenFile(file));
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("quiet info");
    Log::Warning("loud warning");
    Log::Error("loud error");
    Log::CloseFile();
    Log::Warning("after close");
    // Restored because later tests in the process share the level.
    Log::SetMinLevel(previous);
    // The sink refers to the local vector and must not outlive it.
    Log::SetSink(nullptr);

    EXPECT_EQ(seen, (std::vector<std::string>{"loud warning", "loud error", "after close"}));
    const std::string text = test::ReadFile(file);
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u) << "the file is appended to, not replaced";
    EXPECT_NE(text.find("[WARNING] loud warning\n"), std::string::npos);
    EXPECT_NE(text.find("[ERROR] loud error\n"), std::string::npos);
    EXPECT_EQ(text.find("quiet info"), std::string::npos);
    EXPECT_EQ(text.find("after close"), std::string::npos);
}

TEST(LogTest, ParsesLevelNames) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(Log::ParseLevel("WARNING", level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_TRUE(Log::ParseLevel("debug", level));
    EXPECT_EQ(level, LogLevel::Debug);
    EXPECT_FALSE(Log::ParseLevel("loud", level));
    // A refused name leaves the level from the previous call.
    EXPECT_EQ(level, LogLevel::Debug);
}

TEST(LogTest, OpeningAnUnwritableFileFails) {
    EXPECT_FALSE(Log::OpenFile("/nonexistent-folder-for-hivelark/hivelark.log"));
}

}  // namespace
}  // namespace hl
