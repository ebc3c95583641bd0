// Saved progress under faults: processes killed in the middle of saving, and two processes
// saving into one folder. The file must always parse, and every value reported saved before a
// kill must be there. HIVELARK_FAULT_ROUNDS sets the number of kills (scripts/fault_saves.sh
// runs 1000; CTest a few seconds' worth).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace hl {
namespace {

int Rounds(int fallback) {
    const char* text = std::getenv("HIVELARK_FAULT_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Keeps saving "counter" = 1, 2, 3... and reports each number once Save() returned true.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd, const std::string& key) {
    Log::SetMinLevel(LogLevel::Error);
    Preferences preferences;
    preferences.Open(file);
    int n = preferences.GetInt(key, 0);
    for (;;) {
        preferences.SetInt(key, ++n);
        preferences.SetString("padding", std::string(static_cast<std::size_t>(n % 4096), 'p'));
        if (!preferences.Save()) _exit(3);
        if (reportFd >= 0 && write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// The file's JSON; null when it is missing, empty or does not parse.
nlohmann::json ReadWhole(const std::filesystem::path& file) {
    return nlohmann::json::parse(test::ReadFile(file), nullptr, false);
}

TEST(SaveFaultTest, AKillAtAnyMomentOfASaveLosesNothingReportedSaved) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    std::mt19937 random(12345);
    const int rounds = Rounds(80);
    int lastReported = 0;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1], "counter");
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << WEXITSTATUS(status);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = std::max(lastReported, n);
        close(fds[0]);

        const nlohmann::json saved = ReadWhole(file);
        if (lastReported == 0 && saved.is_discarded()) continue;  // killed before the first save
        ASSERT_FALSE(saved.is_discarded()) << "round " << round << ": the file does not parse";
        ASSERT_GE(saved["ints"]["counter"].get<int>(), lastReported) << "round " << round;
    }
    EXPECT_GT(lastReported, 0) << "some saves completed";
}

TEST(SaveFaultTest, TwoProcessesSavingIntoOneFolderNeverLeaveAFileThatDoesNotParse) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences first;
        first.Open(file);
        first.SetInt("a", 0);
        ASSERT_TRUE(first.Save());
    }
    pid_t writers[2];
    for (int i = 0; i < 2; ++i) {
        writers[i] = fork();
        ASSERT_GE(writers[i], 0);
        if (writers[i] == 0) SaveForever(file, -1, i == 0 ? "a" : "b");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Rounds(150) * 10);
    int reads = 0, broken = 0;
    while (std::chrono::steady_clock::now() < until) {
        ++reads;
        if (ReadWhole(file).is_discarded()) ++broken;
    }
    for (pid_t writer : writers) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_FALSE(ReadWhole(file).is_discarded());
    std::size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().rfind("preferences.json.", 0) == 0) ++leftovers;
    EXPECT_LE(leftovers, 2u) << "at most the temporary files of the two killed writers";
}

}  // namespace
}  // namespace hl
