#include "engine/platform/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/platform/Log.h"

namespace hl {
namespace {

constexpr std::string_view _constOption = "--data-dir";

std::filesystem::path FromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == _constOption) {
            if (i + 1 < argc) return argv[i + 1];
            Log::Error("--data-dir needs a folder");
            return {};
        }
        if (arg.starts_with(_constOption) && arg.size() > _constOption.size() &&
            arg[_constOption.size()] == '=') {
            return std::filesystem::path(arg.substr(_constOption.size() + 1));
        }
    }
    return {};
}

std::filesystem::path FromEnvironmentOrSdl() {
    if (const char* env = std::getenv("HIVELARK_DATA_DIR"); env && *env) return env;
    char* pref = SDL_GetPrefPath("Hivelark", "Hivelark");
    if (!pref) {
        Log::Error(std::string("no user data folder: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path path = pref;
    SDL_free(pref);
    return path;
}

}  // namespace

std::filesystem::path& DataDir::Current() {
    static std::filesystem::path current;
    return current;
}

bool& DataDir::IsResolved() {
    static bool isResolved = false;
    return isResolved;
}

bool DataDir::Set(const std::filesystem::path& path) {
    // Whatever happens, this is the folder that was asked for: a failure leaves no folder at all
    // rather than falling back to the player's own profile.
    IsResolved() = true;
    std::error_code error;
    if (path.empty()) {
        Log::Error("data folder not set: empty path");
        Current().clear();
        return false;
    }
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        Log::Error("cannot create data folder " + path.string() + ": " + error.message());
        Current().clear();
        return false;
    }
    Current() = path;
    return true;
}

bool DataDir::Init(int argc, const char* const* argv) {
    std::filesystem::path path = FromCommandLine(argc, argv);
    if (path.empty()) path = FromEnvironmentOrSdl();
    if (path.empty()) {
        Current().clear();
        return false;
    }
    return Set(path);
}

const std::filesystem::path& DataDir::Path() {
    // Resolved once: a failure is logged once, not on every use.
    if (Current().empty() && !IsResolved()) Init(0, nullptr);
    return Current();
}

}  // namespace hl
