// Regular files answered from one read of their folder, with every other kind of entry and every
// change since checked on its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/platform/FolderListing.h"

using hl::FolderListing;
using hl::test::TempFolder;
using hl::test::WriteFile;

TEST(FolderListingTest, AnswersAsAStatOfEachFileWouldAndSeesFilesAddedSince) {
    FolderListing::Forget();
    TempFolder folder("listing");
    WriteFile(folder / "picture.svg", "<svg/>");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(folder / "picture.svg", folder / "link.svg");
    std::filesystem::create_symlink(folder / "sub", folder / "link_to_folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        bool isRegular;
    };
    const Case cases[] = {
        {"picture.svg", true},      {"link.svg", true},  {"sub", false}, {"link_to_folder", false},
        {"pipe", false},            {"absent.svg", false}, {"sub/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderListing::IsRegularFile((folder / c.name).string()), c.isRegular) << c.name;
    EXPECT_FALSE(FolderListing::IsRegularFile((folder / "absent" / "x.svg").string()));

    // After the folder was read: a file added is found; a file removed counts until Forget.
    WriteFile(folder / "added.svg", "<svg/>");
    EXPECT_TRUE(FolderListing::IsRegularFile((folder / "added.svg").string()));
    std::filesystem::remove(folder / "picture.svg");
    EXPECT_TRUE(FolderListing::IsRegularFile((folder / "picture.svg").string()));
    FolderListing::Forget();
    EXPECT_FALSE(FolderListing::IsRegularFile((folder / "picture.svg").string()));
    EXPECT_TRUE(FolderListing::IsRegularFile((folder / "added.svg").string()));
}
