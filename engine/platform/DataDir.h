#pragma once
// The user's data folder (preferences, log, screenshots). Chosen once, in this order:
//   1. the command line option "--data-dir DIR" (or "--data-dir=DIR"),
//   2. the environment variable HIVELARK_DATA_DIR,
//   3. SDL_GetPrefPath("Hivelark", "Hivelark").
// The folder is created when missing. Tests redirect it with DataDir::Set(path).
#include <filesystem>

namespace hl {

class DataDir {
public:
    // Picks the folder from argv, the environment or SDL and creates it. False (with an Error
    // logged) when no folder could be found or created; Path() is then empty.
    static bool Init(int argc, const char* const* argv);
    // Uses path from now on, creating it when missing. False when it cannot be created; Path() is
    // then empty for good (never the default folder: a mistyped folder must not touch a real save).
    static bool Set(const std::filesystem::path& path);
    // The chosen folder; resolved from the environment or SDL on first use if Init was not called.
    static const std::filesystem::path& Path();

    static std::filesystem::path PreferencesFile() { return Path() / "preferences.json"; }
    static std::filesystem::path LogFile() { return Path() / "hivelark.log"; }

private:
    static std::filesystem::path& Current();
    static bool& IsResolved();
};

}  // namespace hl
