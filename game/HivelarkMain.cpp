// The hivelark program: the game in a window, or headless for tests and tools.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ProcessExit.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

using namespace hl;

namespace {

// Exit code 2 means a refused command line. Code 1 is a start that failed, a screenshot that could
// not be saved, or most errors of a scripted round.
constexpr int kBadArguments = 2;
constexpr int kCannotStart = 1;

// The defaults quoted in these help texts are set elsewhere: the seed 1 and the speed 8 are
// starting values of variables in main, so a change there needs the same change here.
void DeclareOptions(CommandLine& cli) {
    cli.AddFlag("help", "show this help and exit");
    cli.AddFlag("headless", "run without a window or audio, at a fixed 1/60 s frame time");
    cli.AddOption("frames", "N", "stop after N frames");
    cli.AddOption("seconds", "S", "stop after S seconds (headless: simulated; with --stroke: of play after the line, or when the round ends)");
    cli.AddOption("seed", "K", "seed of the random generator (default 1)");
    cli.AddOption("data-dir", "DIR", "folder for saved progress and the log");
    cli.AddOption("set", "KEY=VALUE", "override a setting of content/settings.json", true);
    cli.AddFlag("fullscreen", "start in fullscreen (F11 toggles)");
    cli.AddOption("width", "PX", "window width (default: fits the screen; headless: picture width, 540)");
    cli.AddOption("height", "PX", "window height (default: fits the screen; headless: picture height, 960)");
    cli.AddOption("mode", "MODE", "play a scripted round: Combo, Couple, Wasp, Bomb, Crocodile, Spider, QueenBee, Beetle");
    cli.AddOption("level", "N", "level number of the scripted round (1-based; default: the saved progress)");
    cli.AddOption("stroke", "\"x1,y1 x2,y2 ...\"", "the line to draw, in world units");
    cli.AddOption("stroke-speed", "U", "drawing speed in world units per second (default 8)");
    cli.AddFlag("report", "print the outcome of the scripted round as one JSON line");
    cli.AddOption("after", "S", "scripted round: keep running S seconds after it ended (watch the won or lost screen)");
    cli.AddOption("screenshot", "PNG", "headless: draw the frames and save the last one as a PNG");
}

// For mistakes in the options: prints and hands back the code, so that main can leave with "return
// Fail(...)". Unlike Stop it opens no message box, even for a windowed run.
int Fail(const std::string& message) {
    std::fprintf(stderr, "hivelark: %s\n", message.c_str());
    return kBadArguments;
}

// A start that cannot go on: told on stderr and, with a window, in a message box (a player who
// started the game from a menu never sees stderr).
int Stop(const std::string& message, bool isWindowed) {
    std::fprintf(stderr, "hivelark: %s\n", message.c_str());
    if (isWindowed && SdlLibrary::Open())  // without SDL2 (the message says so) stderr is all
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hivelark", message.c_str(), nullptr);
    return kCannotStart;
}

// The screenshot is the point of the run: a path that cannot be written is refused up front.
bool IsWritableFilePath(const std::string& file) {
    std::filesystem::path path(file);
    std::filesystem::path folder = path.parent_path();
    // A bare name such as shot.png has an empty parent path, which is_directory would reject, so
    // the current folder stands in for it.
    if (folder.empty()) folder = ".";
    std::error_code error;
    // A path ending in a slash has an empty filename and is refused. The error_code overloads
    // answer false where the plain ones would throw.
    if (path.filename().empty() || !std::filesystem::is_directory(folder, error)) return false;
    // Something that exists but is no regular file, such as a folder or /dev/null, is refused too.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        return false;
    // An existing file needs write permission itself, because it is overwritten; a new one needs
    // it on the folder that will hold it.
    return ::access(std::filesystem::exists(path, error) ? path.c_str() : folder.c_str(), W_OK) == 0;
}

}  // namespace

// Every stage leaves with its own exit code when it fails. Settings are loaded before the numeric
// options are read because they supply the default width and height, and the data folder is
// settled before the lock that is taken in it.
int main(int argc, char** argv) {
    CommandLine cli;
    DeclareOptions(cli);
    if (!cli.Parse(argc, argv)) return Fail(cli.error());
    // A help run counts as not windowed, so a failure on its way is told on stderr without a
    // message box.
    const bool isWindowed = !cli.Has("headless") && !cli.Has("help");

    const std::filesystem::path contentDir = Settings::ContentDir();
    const std::filesystem::path settingsFile = contentDir / "settings.json";
    if (!std::filesystem::is_directory(contentDir) || !std::filesystem::exists(settingsFile))
        return Stop("cannot find the game's content: looked for " + settingsFile.string() +
                        " (set HIVELARK_CONTENT_DIR to the content folder)",
                    isWindowed);
    Settings& settings = Settings::Instance();
    if (!settings.LoadFile(settingsFile))
        return Stop("the settings file " + settingsFile.string() +
                        " is broken (see the message above); the game cannot start without it",
                    isWindowed);
    settings.ApplyEnvironment();
    if (!settings.ApplyCommandLine(argc, argv))
        return Fail("a --set option could not be applied (see the message above)");
    // Help comes after the settings because Describe lists them. It therefore needs the content
    // folder as well: without settings.json, --help ends with code 1.
    if (cli.Has("help")) {
        std::cout << cli.Help("hivelark") << "\nSettings (override with --set KEY=VALUE):\n"
                  << settings.Describe();
        return 0;
    }
    LogLevel logLevel;
    // A level name that ParseLevel does not know leaves the log's minimum level as it was.
    if (Log::ParseLevel(settings.GetString("log.level", "info"), logLevel)) Log::SetMinLevel(logLevel);

    AppOptions o;
    o.headless = cli.Has("headless");
    o.fullscreen = cli.Has("fullscreen");
    o.width = settings.GetInt("window.width", 540);
    o.height = settings.GetInt("window.height", 960);
    // These values stand when an option is absent. The -1 of frames, level and seconds means "not
    // given" and lies outside the ranges accepted below, so it cannot be confused with a typed
    // value.
    long frames = -1, seed = 1, width = o.width, height = o.height, level = -1;
    double seconds = -1, speed = 8, after = 0;
    // The upper bound of the seed is the largest 32-bit unsigned number, so the cast to uint32_t
    // further down loses nothing.
    if (!cli.GetInt("frames", frames, 0, 100000000) || !cli.GetInt("seed", seed, 0, 4294967295L) ||
        !cli.GetInt("width", width, 64, 8192) || !cli.GetInt("height", height, 64, 8192) ||
        !cli.GetDouble("seconds", seconds, 0, 1e7) || !cli.GetInt("level", level, 1, 100000) ||
        !cli.GetDouble("stroke-speed", speed, 0.01, 1000) || !cli.GetDouble("after", after, 0, 3600))
        return Fail(cli.error());
    o.frames = frames;
    o.seconds = seconds;
    o.seed = static_cast<std::uint32_t>(seed);
    if (o.headless) {
        o.width = static_cast<int>(width);
        o.height = static_cast<int>(height);
    } else {
        // The picture keeps the settings' shape; the options size the window around it.
        if (cli.Has("width") || cli.Has("height")) {
            // With only one of the two options the other side keeps its value from the settings:
            // --width 800 alone, with window.height at 960, asks for a window of 800 by 960.
            o.windowWidth = static_cast<int>(width);
            o.windowHeight = static_cast<int>(height);
        }
    }
    std::string screenshot = cli.Value("screenshot").value_or("");
    if (!screenshot.empty() && !IsWritableFilePath(screenshot))
        return Fail("cannot write the screenshot to " + screenshot);
    // A headless run draws its frames only when a screenshot will be taken from them.
    o.renderHeadless = o.headless && !screenshot.empty();

    // A data folder that was asked for and cannot be used is an error, never a fallback to the
    // player's own profile.
    const bool isDataDirAsked = cli.Has("data-dir") || (std::getenv("HIVELARK_DATA_DIR") &&
                                                        *std::getenv("HIVELARK_DATA_DIR"));
    // The exit code depends on who chose the folder: one named by option or by a non-empty
    // environment variable fails as a bad argument (2), a default one as a failed start (1).
    if (!DataDir::Init(argc, argv)) {
        if (isDataDirAsked)
            return Fail("cannot use the data folder " +
                        cli.Value("data-dir").value_or(std::getenv("HIVELARK_DATA_DIR") ? std::getenv("HIVELARK_DATA_DIR") : ""));
        return Stop("no folder to keep saved progress in (see the message above)", isWindowed);
    }
    o.dataDir = DataDir::Path().string();
    std::string lockError;
    // Headless runs take no lock, so they can run side by side or next to an open game.
    if (!o.headless && !InstanceLock::Acquire(DataDir::Path(), &lockError))
        return Stop(lockError, isWindowed);

    // One of these options is enough to make the run scripted. An incomplete set, such as --level
    // alone, is then refused below instead of being silently ignored.
    bool scripted = cli.Has("stroke") || cli.Has("mode") || cli.Has("report") || cli.Has("level");
    ScriptedRoundOptions round;
    if (scripted) {
        if (!o.headless) return Fail("a scripted round (--mode, --stroke, --report) needs --headless");
        if (!cli.Has("mode") || !cli.Has("stroke"))
            return Fail("a scripted round needs --mode and --stroke");
        // Dereferencing the option values here and below relies on the check for --mode and
        // --stroke just above.
        if (!ScriptedRound::ParseMode(*cli.Value("mode"), round.mode))
            return Fail("unknown mode \"" + *cli.Value("mode") + "\" (see --help)");
        std::string error;
        if (!ScriptedRound::ParseStroke(*cli.Value("stroke"), round.stroke, &error)) return Fail(error);
        // Still -1 when --level is absent; by the help text the saved progress then decides.
        round.level = static_cast<int>(level);
        round.strokeSpeed = static_cast<float>(speed);
        // For a scripted round --seconds limits the round, with 10 when it is absent. The
        // application's own limit is switched off below: --seconds 5 gives round.seconds 5 and
        // o.seconds -1, so the time spent drawing the line is not counted against it.
        round.seconds = seconds >= 0 ? seconds : 10.0;
        round.report = cli.Has("report");
        round.after = after;
        o.seconds = -1;
    }

    // The scenes have to be registered before LoadScene can pick the boot scene by its index.
    RegisterGameScenes();
    Application app(o);
    std::string error;
    if (!app.Init(&error)) return Stop(error, isWindowed);
    std::string bootError;
    // Loading the boot template here, ahead of the scene itself, gives a reason that can be shown
    // when the content is broken.
    if (!ContentLoader::LoadTemplate("scenes/boot.json", &bootError))
        return Stop("the game's content in " + contentDir.string() + " cannot be used: " + bootError,
                    isWindowed);
    SceneManager::LoadScene(kBootSceneIndex);
    // LoadScene leaves a pending request; applying it now puts the boot scene in place before the
    // first frame.
    SceneManager::ApplyPendingLoad();
    // Gives true when no screenshot was asked for, so both kinds of run can call it without a
    // check.
    auto saveScreenshot = [&] {
        if (screenshot.empty() || RenderSystem::SaveScreenshot(screenshot)) return true;
        Log::Error("cannot save the screenshot " + screenshot);
        return false;
    };
    if (!scripted) {
        // The code from Run is passed on only if the screenshot was saved; otherwise the run ends
        // with 1.
        int rc = app.Run();
        return saveScreenshot() ? rc : kCannotStart;
    }

    app.Frame();
    ScriptedRoundResult result = ScriptedRound::Play(app, round);
    // Saved before the round's error is looked at, so a failed round leaves its picture too. If
    // both fail, the screenshot decides the exit code.
    if (!saveScreenshot()) return kCannotStart;
    if (!result.error.empty()) {
        std::fprintf(stderr, "hivelark: %s\n", result.error.c_str());
        // An error text that begins with "level " is taken as a wrong --level and gives 2, any
        // other gives 1. The wording of the round's messages is thus part of the exit code's
        // contract.
        return result.error.rfind("level ", 0) == 0 ? kBadArguments : 1;
    }
    // std::endl flushes the report, so it is out before the process is ended below.
    if (round.report) std::cout << result.reportJson << std::endl;
    // The round has saved what it must and the log is written as it goes: the process may end
    // without taking the last scene apart.
    return EndProcessNow(0);
}
