/*
 * Exercises the preference store through its file: values are set in memory, written by Save and
 * read back by a second store, or by another process, that opens the same path. Damaged and newer
 * files are planted before Open to see that they are set aside under another name, and saves are
 * made to fail to see that the old file and the values in memory survive. Each test that touches
 * the disk works in its own temporary folder, and Open has to come before Save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

// POSIX leaves this declaration to the program; it is the environment handed on to the child
// process.
extern char** environ;

namespace hl {
namespace {

// Carries the path of the preferences file from the parent test to the child, which has no other
// way to learn the temporary folder.
constexpr const char* _constChildFileVariable = "HIVELARK_TEST_PREFERENCES_FILE";

// Looks at the entries directly inside the folder, without descending. rfind with position 0 can
// match only at the start of the name, so it works as a prefix test.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

TEST(PreferencesTest, ValuesReachTheFileOnlyOnSaveAndReadBackInAFreshStore) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences preferences;
        ASSERT_TRUE(preferences.Open(file));
        preferences.SetInt("sfx_val", 1);
        preferences.SetInt("music_val", 0);
        preferences.SetString("comboVal", "q1pZ+/==");
        preferences.SetString("ThirdLogEvent", "é ☃");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before Save()";
        ASSERT_TRUE(preferences.Save());
    }
    // The trailing dot in the prefix keeps preferences.json itself out of the result.
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "preferences.json.").empty()) << "no .tmp left";

    // A second store has nothing in memory, so whatever it returns came from the file.
    Preferences reread;
    ASSERT_TRUE(reread.Open(file));
    // The fallback differs from the stored value, here and below, so a lost key cannot pass for a
    // saved 1 or 0.
    EXPECT_EQ(reread.GetInt("sfx_val", -1), 1);
    EXPECT_EQ(reread.GetInt("music_val", -1), 0);
    EXPECT_EQ(reread.GetString("comboVal"), "q1pZ+/==");
    EXPECT_EQ(reread.GetString("ThirdLogEvent"), "é ☃");
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_EQ(reread.GetInt("missing", 5), 5);
    EXPECT_EQ(reread.GetString("missing", "d"), "d");
}

// Setting a key as one type removes it as the other: after SetString the integer 3 is gone and
// GetInt returns its fallback. No file is opened, as the values live in memory until a save.
TEST(PreferencesTest, AKeyHoldsOneTypeAtATime) {
    Preferences preferences;
    preferences.SetInt("k", 3);
    EXPECT_EQ(preferences.GetString("k", "none"), "none");
    preferences.SetString("k", "text");
    EXPECT_EQ(preferences.GetInt("k", -1), -1);
    EXPECT_EQ(preferences.GetString("k"), "text");
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("k"));
}

// Runs only when PreferencesTest.NewProcessReadsWhatWasSaved starts this program again.
TEST(PreferencesChildProcess, DISABLED_ReadsAndWrites) {
    const char* file = std::getenv(_constChildFileVariable);
    ASSERT_NE(file, nullptr);
    Preferences preferences;
    ASSERT_TRUE(preferences.Open(file));
    // These expectations mirror what the parent saves before it starts this process, so the two
    // tests must change together.
    EXPECT_EQ(preferences.GetInt("sfx_val", -1), 0);
    EXPECT_EQ(preferences.GetString("comboVal"), "from the parent");
    preferences.SetInt("written_by_child", 7);
    ASSERT_TRUE(preferences.Save());
}

TEST(PreferencesTest, NewProcessReadsWhatWasSaved) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    Preferences parent;
    ASSERT_TRUE(parent.Open(file));
    parent.SetInt("sfx_val", 0);
    parent.SetString("comboVal", "from the parent");
    ASSERT_TRUE(parent.Save());

    // The strings own the text while envp holds only pointers into them. The variable is therefore
    // added before any pointer is taken, since growing the vector afterwards could move the
    // strings, and the list ends with a null pointer as exec requires.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.push_back(std::string(_constChildFileVariable) + "=" + file.string());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // Names the running executable whatever its path or the working directory.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=PreferencesChildProcess.DISABLED_ReadsAndWrites";
    // The child test has the DISABLED_ prefix, so the filter alone would select it without running
    // it.
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv = {program.data(), filter.data(), alsoDisabled.data(), nullptr};

    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only for a process that exited by itself, not for one ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process failed its checks";

    Preferences reread;
    ASSERT_TRUE(reread.Open(file));
    // Only the child writes this key, so it shows that the child test really ran and saved; an
    // exit status of 0 could also come from a run that matched no test.
    EXPECT_EQ(reread.GetInt("written_by_child", -1), 7);
    EXPECT_EQ(reread.GetString("comboVal"), "from the parent");
}

TEST(PreferencesTest, FailedSaveKeepsOldFileAndMemoryAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences preferences;
        ASSERT_TRUE(preferences.Open(file));
        preferences.SetString("comboVal", "old");
        ASSERT_TRUE(preferences.Save());
    }
    const std::string before = test::ReadFile(file);

    // The child may not grow any file past 4 KiB, so writing the new content fails half-way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for exceeding the file size limit kills the process. Ignored, it
        // lets the write return an error, which Save then has to handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        Preferences preferences;
        preferences.Open(file);
        // 64 KiB against a limit of 4096 bytes, so the new content cannot fit.
        const std::string big(64 * 1024, 'x');
        preferences.SetString("big", big);
        const bool isSaved = preferences.Save();
        const bool isKept =
            preferences.GetString("big") == big && preferences.GetString("comboVal") == "old";
        // _exit ends the child at once, without running the destructor that belongs to the
        // parent's temporary folder or going on with the remaining tests. The status is 0 only if
        // Save failed and both the new and the old value are still readable.
        _exit(!isSaved && isKept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Save must fail and keep the values in memory";
    // Compared byte for byte with the copy taken before the fork, so even a partly rewritten file
    // would show.
    EXPECT_EQ(test::ReadFile(file), before);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "preferences.json.tmp").empty());
}

TEST(PreferencesTest, SaveIntoAMissingFolderFailsAndKeepsValues) {
    test::TempFolder folder;
    Preferences preferences;
    // A missing file, even in a missing folder, counts as an empty store and not as damage; the
    // trouble appears only on Save.
    ASSERT_TRUE(preferences.Open(folder / "no-such-folder" / "preferences.json"));
    preferences.SetInt("sfx_val", 1);
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(preferences.GetInt("sfx_val"), 1);

    // A store that was never opened has no file to write to, so Save reports failure.
    Preferences unopened;
    EXPECT_FALSE(unopened.Save());
}

TEST(PreferencesTest, DamagedFileIsMovedAsideReportedAndNeverOverwritten) {
    // A file that parses keeps what still decodes ("a" of the integers in the both-types case);
    // every damaged file is kept aside whole either way.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"version\":1,\"ints\":{"},
        {"empty file", ""},
        {"not an object", "[1,2]"},
        {"no version", "{\"ints\":{}}"},
        {"ints not an object", "{\"version\":1,\"ints\":[]}"},
        {"integer out of range", "{\"version\":1,\"ints\":{\"a\":4294967296}}"},
        {"number too big for a double", "{\"version\":1,\"ints\":{\"a\":1e400}}"},
        {"string of wrong type", "{\"version\":1,\"strings\":{\"a\":5}}"},
        {"key of both types", "{\"version\":1,\"ints\":{\"a\":1},\"strings\":{\"a\":\"b\"}}"},
        {"unknown member", "{\"version\":1,\"extra\":{}}"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        const auto file = folder / "preferences.json";
        test::WriteFile(file, content);
        std::vector<std::string> warnings;
        // Collects warnings only, so that the count below is not disturbed by messages of other
        // levels.
        Log::SetSink([&](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });

        Preferences preferences;
        EXPECT_FALSE(preferences.Open(file));
        Log::SetSink(nullptr);
        // Just one case has a value that still decodes: the integer a is kept, while the string
        // under the same key is refused. In the others, such as 4294967296, which is 2^32 and too
        // large for an int, nothing is left under a.
        EXPECT_EQ(preferences.HasKey("a"), name == "key of both types");
        const auto aside = FilesStartingWith(folder.Path(), "preferences.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), content);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning has to name the copy, so that a user can find the old data.
        EXPECT_NE(warnings[0].find(aside[0].filename().string()), std::string::npos);

        preferences.SetInt("sfx_val", 1);
        ASSERT_TRUE(preferences.Save());
        EXPECT_EQ(test::ReadFile(aside[0]), content) << "the damaged copy stays untouched";
    }
}

TEST(PreferencesTest, ADamagedFieldLosesOnlyItselfAndTheFileIsCopiedAside) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    const std::string content =
        R"({"version":1,"ints":{"sfx_val":1,"music_val":"loud"},"strings":{"comboVal":"q1pZ","bad":[]}})";
    test::WriteFile(file, content);
    Preferences preferences;
    // False here does not mean an empty store: the fields that decode are loaded all the same, as
    // the next checks show.
    EXPECT_FALSE(preferences.Open(file)) << "damage is reported";
    EXPECT_EQ(preferences.GetInt("sfx_val", -1), 1);
    EXPECT_EQ(preferences.GetString("comboVal"), "q1pZ");
    EXPECT_FALSE(preferences.HasKey("music_val"));
    EXPECT_FALSE(preferences.HasKey("bad"));
    const auto aside = FilesStartingWith(folder.Path(), "preferences.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadFile(aside[0]), content);
    ASSERT_TRUE(preferences.Save());
    Preferences reread;
    // Opening succeeds this time because the save wrote only the fields that survived.
    ASSERT_TRUE(reread.Open(file));
    EXPECT_EQ(reread.GetString("comboVal"), "q1pZ");
}

TEST(PreferencesTest, AFileOfANewerVersionIsKeptAsideNotOverwritten) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    const std::string content = R"({"version":2,"ints":{"sfx_val":1},"levels":{"combo":40}})";
    test::WriteFile(file, content);
    Preferences preferences;
    EXPECT_FALSE(preferences.Open(file));
    preferences.SetInt("sfx_val", 0);
    ASSERT_TRUE(preferences.Save());
    // A newer version gets its own suffix, apart from the one for damaged files, and its unknown
    // members survive in the copy although this store cannot represent them.
    const auto aside = FilesStartingWith(folder.Path(), "preferences.json.newer-version-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadFile(aside[0]), content);
}

TEST(PreferencesTest, SaveNeverWritesThroughALinkPlantedAtATemporaryName) {
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    const auto victim = folder / "victim";
    test::WriteFile(victim, "keep me");
    // Both links lead to the victim, so a save that opened either name and followed it would
    // overwrite that file's content.
    for (const char* name : {"preferences.json.tmp", "preferences.json.tmp-000000"})
        std::filesystem::create_symlink(victim, folder / name);
    Preferences preferences;
    ASSERT_TRUE(preferences.Open(file));
    preferences.SetInt("sfx_val", 1);
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(test::ReadFile(victim), "keep me");
    // The saved file must be a regular file of its own, not one of the links renamed into place.
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    Preferences reread;
    ASSERT_TRUE(reread.Open(file));
    EXPECT_EQ(reread.GetInt("sfx_val", -1), 1);
}

}  // namespace
}  // namespace hl
