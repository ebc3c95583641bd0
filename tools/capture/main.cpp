// hivelark_capture: writes the hint pictures of the levels of the testing themes.
//
//   hivelark_capture                        every level of every testing theme
//   hivelark_capture --theme Spring         one theme (Spring, Autumn, Winter, Castle, Couple)
//   hivelark_capture --name S_Level7        one level (looked up in the testing themes)
//   hivelark_capture --missing              only levels whose picture is not there yet
//
// Each level is played headless with a software renderer, its stored solution
// (content/solutions/<level>.json) is drawn through real touches, and the game's screenshot tool
// freezes the starting layout with the line and saves the picture, which is copied to
// content/hints/ (or --out DIR). Exit code 0 when every chosen level got its picture, 1 when one
// did not, 2 on bad arguments.
#include <cstdio>
#include <iostream>

#include "engine/app/CommandLine.h"
#include "game/assist/HintSystemModel.h"
#include "game/core/GameThemeLevels.h"
#include "game/tools/HintCapture.h"
#include "game/tools/ShippedLevels.h"

using namespace hl;

namespace {
constexpr const char* kThemeNames[] = {"Spring", "Autumn", "Winter", "Castle", "Couple"};
}

int main(int argc, char** argv) {
    CommandLine cli;
    cli.AddFlag("help", "show this help and exit");
    cli.AddOption("theme", "THEME", "only this testing theme: Spring, Autumn, Winter, Castle, Couple");
    cli.AddOption("name", "LEVEL", "only the level of this name (e.g. S_Level7)");
    cli.AddFlag("missing", "only levels without a picture in the output folder");
    cli.AddOption("out", "DIR", "where the pictures go (default content/hints)");
    if (!cli.Parse(argc, argv)) {
        std::fprintf(stderr, "hivelark_capture: %s\n", cli.error().c_str());
        return 2;
    }
    if (cli.Has("help")) {
        std::cout << cli.Help("hivelark_capture");
        return 0;
    }
    std::filesystem::path outDir = cli.Value("out").value_or(HintCapture::DefaultOutDir().string());
    std::vector<std::string> themes;
    std::string error;
    if (!ShippedLevels::TestingThemes(themes, &error)) {
        std::fprintf(stderr, "hivelark_capture: %s\n", error.c_str());
        return 2;
    }
    int chosenTheme = -1;
    if (auto theme = cli.Value("theme")) {
        for (int t = 0; t < 5; ++t)
            if (*theme == kThemeNames[t]) chosenTheme = t;
        if (chosenTheme < 0) {
            std::fprintf(stderr, "hivelark_capture: unknown theme \"%s\"\n", theme->c_str());
            return 2;
        }
    }
    int made = 0, failed = 0;
    for (int t = 0; t < static_cast<int>(themes.size()) && t < 5; ++t) {
        if (chosenTheme >= 0 && t != chosenTheme) continue;
        GameThemeLevelsPtr list = GameThemeLevels::Load(themes[static_cast<std::size_t>(t)], &error);
        if (!list) {
            std::fprintf(stderr, "hivelark_capture: %s\n", error.c_str());
            ++failed;
            continue;
        }
        for (int n = 1; n <= list->LevelCount(); ++n) {
            std::string name = ShippedLevels::NameOf(list->arrayOfAssetLevels[static_cast<std::size_t>(n - 1)]);
            if (cli.Has("name") && name != *cli.Value("name")) continue;
            auto picture = HintSystemModel::LevelThemeOf(name);
            if (cli.Has("missing") && picture && std::filesystem::exists(outDir / (*picture + ".png"))) continue;
            std::fprintf(stderr, "%s level %d (%s): ", kThemeNames[t], n, name.c_str());
            HintCaptureResult r = HintCapture::CaptureLevel(t, n, outDir);
            if (r.error.empty()) {
                std::fprintf(stderr, "%s\n", r.picture.string().c_str());
                ++made;
            } else {
                std::fprintf(stderr, "FAILED: %s\n", r.error.c_str());
                ++failed;
            }
        }
    }
    std::fprintf(stderr, "hivelark_capture: %d picture(s) written, %d failed\n", made, failed);
    return failed ? 1 : 0;
}
