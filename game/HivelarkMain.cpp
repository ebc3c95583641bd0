// The hivelark program: the game in a window, or headless for tests and tools.
#include <cstdio>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

using namespace hl;

namespace {

constexpr int kBadArguments = 2;

void DeclareOptions(CommandLine& cli) {
    cli.AddFlag("help", "show this help and exit");
    cli.AddFlag("headless", "run without a window or audio, at a fixed 1/60 s frame time");
    cli.AddOption("frames", "N", "stop after N frames");
    cli.AddOption("seconds", "S", "stop after S seconds (headless: simulated; with --stroke: of play after the line, or when the round ends)");
    cli.AddOption("seed", "K", "seed of the random generator (default 1)");
    cli.AddOption("data-dir", "DIR", "folder for saved progress and the log");
    cli.AddOption("set", "KEY=VALUE", "override a setting of content/settings.json", true);
    cli.AddFlag("fullscreen", "start in fullscreen (F11 toggles)");
    cli.AddOption("width", "PX", "window width (default from the settings, 540)");
    cli.AddOption("height", "PX", "window height (default from the settings, 960)");
    cli.AddOption("mode", "MODE", "play a scripted round: Combo, Couple, Wasp, Bomb, Crocodile, Spider, QueenBee, Beetle");
    cli.AddOption("level", "N", "level number of the scripted round (1-based; default: the saved progress)");
    cli.AddOption("stroke", "\"x1,y1 x2,y2 ...\"", "the line to draw, in world units");
    cli.AddOption("stroke-speed", "U", "drawing speed in world units per second (default 8)");
    cli.AddFlag("report", "print the outcome of the scripted round as one JSON line");
    cli.AddOption("after", "S", "scripted round: keep running S seconds after it ended (watch the won or lost screen)");
    cli.AddOption("screenshot", "PNG", "headless: draw the frames and save the last one as a PNG");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "hivelark: %s\n", message.c_str());
    return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cli;
    DeclareOptions(cli);
    if (!cli.Parse(argc, argv)) return Fail(cli.error());
    Settings& settings = Settings::Instance();
    settings.Load(Settings::ContentDir() / "settings.json", argc, argv);
    if (cli.Has("help")) {
        std::cout << cli.Help("hivelark") << "\nSettings (override with --set KEY=VALUE):\n"
                  << settings.Describe();
        return 0;
    }
    LogLevel logLevel;
    if (Log::ParseLevel(settings.GetString("log.level", "info"), logLevel)) Log::SetMinLevel(logLevel);

    AppOptions o;
    o.headless = cli.Has("headless");
    o.fullscreen = cli.Has("fullscreen");
    o.width = settings.GetInt("window.width", 540);
    o.height = settings.GetInt("window.height", 960);
    long frames = -1, seed = 1, width = o.width, height = o.height, level = -1;
    double seconds = -1, speed = 8, after = 0;
    if (!cli.GetInt("frames", frames, 0, 100000000) || !cli.GetInt("seed", seed, 0, 4294967295L) ||
        !cli.GetInt("width", width, 64, 8192) || !cli.GetInt("height", height, 64, 8192) ||
        !cli.GetDouble("seconds", seconds, 0, 1e7) || !cli.GetInt("level", level, 1, 100000) ||
        !cli.GetDouble("stroke-speed", speed, 0.01, 1000) || !cli.GetDouble("after", after, 0, 3600))
        return Fail(cli.error());
    o.frames = frames;
    o.seconds = seconds;
    o.seed = static_cast<std::uint32_t>(seed);
    o.width = static_cast<int>(width);
    o.height = static_cast<int>(height);
    if (auto dir = cli.Value("data-dir")) o.dataDir = *dir;
    std::string screenshot = cli.Value("screenshot").value_or("");
    o.renderHeadless = o.headless && !screenshot.empty();

    bool scripted = cli.Has("stroke") || cli.Has("mode") || cli.Has("report");
    ScriptedRoundOptions round;
    if (scripted) {
        if (!o.headless) return Fail("a scripted round (--mode, --stroke, --report) needs --headless");
        if (!cli.Has("mode") || !cli.Has("stroke"))
            return Fail("a scripted round needs --mode and --stroke");
        if (!ScriptedRound::ParseMode(*cli.Value("mode"), round.mode))
            return Fail("unknown mode \"" + *cli.Value("mode") + "\" (see --help)");
        std::string error;
        if (!ScriptedRound::ParseStroke(*cli.Value("stroke"), round.stroke, &error)) return Fail(error);
        round.level = static_cast<int>(level);
        round.strokeSpeed = static_cast<float>(speed);
        round.seconds = seconds >= 0 ? seconds : 10.0;
        round.report = cli.Has("report");
        round.after = after;
        o.seconds = -1;
    }

    RegisterGameScenes();
    Application app(o);
    std::string error;
    if (!app.Init(&error)) {
        Log::Error(error);
        return 1;
    }
    SceneManager::LoadScene(kBootSceneIndex);
    SceneManager::ApplyPendingLoad();
    auto saveScreenshot = [&] {
        if (!screenshot.empty() && !RenderSystem::SaveScreenshot(screenshot))
            Log::Error("cannot save the screenshot " + screenshot);
    };
    if (!scripted) {
        int rc = app.Run();
        saveScreenshot();
        return rc;
    }

    app.Frame();
    ScriptedRoundResult result = ScriptedRound::Play(app, round);
    saveScreenshot();
    if (!result.error.empty()) {
        std::fprintf(stderr, "hivelark: %s\n", result.error.c_str());
        return result.error.rfind("level ", 0) == 0 ? kBadArguments : 1;
    }
    if (round.report) std::cout << result.reportJson << std::endl;
    return 0;
}
