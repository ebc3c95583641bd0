// A headless round that draws nothing never loads SDL2 (nor the dozens of libraries it brings):
// the hivelark program is run as a user would, and the dynamic loader reports what it loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace fs = std::filesystem;
using hl::test::RunHivelark;

namespace {

std::string StoredStroke(const std::string& level) {
    std::ifstream in(std::string(HIVELARK_SOURCE_DIR) + "/content/solutions/" + level + ".json");
    return nlohmann::json::parse(in).at("stroke").get<std::string>();
}

TEST(HeadlessLibraries, OnlyARoundThatDrawsLoadsSdl) {
    // No data folder given: the player's usual folder is found (and made) without SDL too.
    const fs::path home = fs::temp_directory_path() / ("hivelark-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path shot = home / "shot.png";
    struct Case {
        const char* what;
        std::string extra;
        bool loadsSdl;
    };
    const Case cases[] = {
        {"a headless round", "", false},
        {"a headless round that draws", "--screenshot '" + shot.string() + "'", true},
    };
    for (const Case& c : cases) {
        const hl::test::ProgramRun run = RunHivelark(
            "--headless --mode Combo --level 1 --seconds 10 --report --stroke '" +
                StoredStroke("S_Level1") + "' " + c.extra,
            "env -u XDG_DATA_HOME -u HIVELARK_DATA_DIR HOME='" + home.string() + "' LD_DEBUG=libs");
        ASSERT_EQ(run.code, 0) << c.what << "\n" << run.err;
        EXPECT_NE(run.out.find("\"outcome\":\"won\""), std::string::npos) << c.what << run.out;
        EXPECT_NE(run.err.find("calling init: "), std::string::npos) << "the loader reports";
        EXPECT_EQ(run.err.find("libSDL2-2.0.so") != std::string::npos, c.loadsSdl) << c.what;
    }
    const fs::path saved = home / ".local/share/Hivelark/Hivelark";
    struct stat info {};
    ASSERT_EQ(::stat(saved.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the player's folder is private";
    EXPECT_TRUE(fs::exists(shot));
    fs::remove_all(home);
}

}  // namespace
