#include "engine/platform/DataDir.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

#if defined(__linux__) && !defined(__ANDROID__)
// The folder SDL_GetPrefPath gives on a Linux desktop, worked out here so a headless run need
// not load SDL2 for it: $XDG_DATA_HOME/Hivelark/Hivelark/, else
// $HOME/.local/share/Hivelark/Hivelark/, each missing folder made private to the player.
std::filesystem::path DesktopPrefPath() {
    std::string path;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        path = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/") + ".local/share";
    } else {
        Log::Error("no user data folder: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    if (path.back() != '/') path += '/';
    path += "Hivelark/Hivelark/";
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error("no user data folder: cannot create " + folder + ": " + std::strerror(errno));
            return {};
        }
    }
    return path;
}
#endif

std::filesystem::path FromEnvironmentOrSdl() {
    if (const char* env = std::getenv("HIVELARK_DATA_DIR"); env && *env) return env;
#if defined(__linux__) && !defined(__ANDROID__)
    return DesktopPrefPath();
#endif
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
