/*
 * Checks where DataDir puts the data folder and that it creates it. The sources are tried in
 * order: command line, then HIVELARK_DATA_DIR, then a default that follows XDG_DATA_HOME. DataDir
 * and the environment are shared by the whole process, so the fixture saves both variables before
 * each test and puts them back afterwards, while each test points them into its own temporary
 * folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/DataDir.h"

namespace hl {
namespace {

// Restores the variables the resolution reads.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveVariable("HIVELARK_DATA_DIR", _savedDataDir);
        SaveVariable("XDG_DATA_HOME", _savedXdg);
    }
    void TearDown() override {
        RestoreVariable("HIVELARK_DATA_DIR", _savedDataDir);
        RestoreVariable("XDG_DATA_HOME", _savedXdg);
    }

private:
    static void SaveVariable(const char* name, std::optional<std::string>& saved) {
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable leaves saved empty, which makes RestoreVariable unset it again instead of
        // setting it to an empty string.
        if (const char* value = getenv(name)) saved = value;
    }
    static void RestoreVariable(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> _savedDataDir;
    std::optional<std::string> _savedXdg;
};

TEST_F(DataDirTest, CommandLineThenEnvironmentThenSdlAndTheFolderIsCreated) {
    test::TempFolder folder;
    setenv("HIVELARK_DATA_DIR", (folder / "from-env").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);

    const std::string fromArgs = (folder / "from-args" / "nested").string();
    const char* withOption[] = {"hivelark", "--headless", "--data-dir", fromArgs.c_str()};
    // Both variables are set by now, so this passes only if the option wins over them. The path
    // has two missing levels, so parents must be created as well.
    ASSERT_TRUE(DataDir::Init(4, withOption));
    EXPECT_EQ(DataDir::Path(), folder / "from-args" / "nested");
    EXPECT_TRUE(std::filesystem::is_directory(DataDir::Path()));
    EXPECT_EQ(DataDir::PreferencesFile(), DataDir::Path() / "preferences.json");

    const std::string joined = "--data-dir=" + (folder / "joined").string();
    const char* withJoined[] = {"hivelark", joined.c_str()};
    ASSERT_TRUE(DataDir::Init(2, withJoined));
    EXPECT_EQ(DataDir::Path(), folder / "joined");

    const char* without[] = {"hivelark"};
    ASSERT_TRUE(DataDir::Init(1, without));
    EXPECT_EQ(DataDir::Path(), folder / "from-env");
    EXPECT_TRUE(std::filesystem::is_directory(DataDir::Path()));

    unsetenv("HIVELARK_DATA_DIR");
    ASSERT_TRUE(DataDir::Init(1, without));
    // rfind with position 0 can match only at the start, so this tests for a prefix. The folders
    // below xdg are left open.
    EXPECT_EQ(DataDir::Path().string().rfind((folder / "xdg").string(), 0), 0u) << DataDir::Path();
    EXPECT_TRUE(std::filesystem::is_directory(DataDir::Path()));
}

TEST_F(DataDirTest, SetRedirectsAndRefusesAFolderThatCannotExist) {
    test::TempFolder folder;
    ASSERT_TRUE(DataDir::Set(folder / "redirected"));
    EXPECT_EQ(DataDir::Path(), folder / "redirected");
    // A regular file cannot contain a folder, so creating anything below it fails whatever rights
    // the user has.
    test::WriteFile(folder / "a-file", "x");
    EXPECT_FALSE(DataDir::Set(folder / "a-file" / "below"));
}

TEST_F(DataDirTest, AFolderThatCannotBeUsedNeverFallsBackToTheDefault) {
    test::TempFolder folder;
    // Points the default into the temporary folder, so a fallback would show up as a new xdg
    // folder there.
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    test::WriteFile(folder / "a-file", "x");
    EXPECT_FALSE(DataDir::Set(folder / "a-file" / "below"));
    EXPECT_TRUE(DataDir::Path().empty()) << DataDir::Path();
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg")) << "the default folder is not even made";
}

}  // namespace
}  // namespace hl
