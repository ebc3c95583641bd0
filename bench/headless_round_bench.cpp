// Headless scripted rounds, as the solver and the tests play them:
//   command: the whole `hivelark --headless --mode Combo --level 1 --stroke ... --seconds 10`
//            (start-up, content, menu, level load, the drawn stroke and 10 s of play);
//   line:    the same level with a 746-point line, drawn slowly over the pet (one point per
//            physics step, 0.01 apart), then 10 s of play; only the play is measured: the round
//            with 10 s of play minus the same round ended right at the release.
// Prints how many times faster than real time each runs, with the goal. With --instructions
// the rounds also run under callgrind and the instruction counts are printed, with the part of
// the line round spent inside Box2D and the real-time factor that part alone would allow (the
// measured factor divided by Box2D's share): no work on our side can go past it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "CallgrindCounts.h"
#include "engine/app/HeadlessRunner.h"
#include "game/core/GameTypes.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

namespace {

using namespace hl;
using Clock = std::chrono::steady_clock;

// The stored winning stroke of Combo level 1.
const char* const _constLevelStroke =
    "-1.16,-6.66 -1.14,-6.39 -1.06,-6.13 -0.93,-5.90 -0.74,-5.70 -0.52,-5.56 -0.26,-5.46 "
    "0.01,-5.43 0.27,-5.47 0.53,-5.56 0.75,-5.71 0.93,-5.91 1.07,-6.14";
constexpr double _constPlaySeconds = 10.0;
// A straight stroke over the pet, drawn at 0.5 units a second: 0.01 apart at 50 steps a second.
const char* const _constSlowStroke = "-3.7,-5.3 3.7,-5.3";
constexpr float _constSlowSpeed = 0.5f;

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
std::string Game() {
    return (std::filesystem::path(Self()).parent_path().parent_path() / "game" / "hivelark").string();
}
std::string CommandLine(const char* stroke, double speed, double seconds) {
    return "'" + Game() + "' --headless --mode Combo --level 1 --stroke '" + stroke +
           "' --stroke-speed " + std::to_string(speed) + " --seconds " + std::to_string(seconds) +
           " --report";
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double BestCommandTime(const std::string& command, int runs) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        auto a = Clock::now();
        if (std::system((command + " > /dev/null 2>&1").c_str()) != 0) return -1;
        best = std::min(best, Seconds(a, Clock::now()));
    }
    return best;
}

// One round in this process; returns the wall time, and the points of the line in *points.
double PlayRound(const char* stroke, float speed, double seconds, int* points) {
    HeadlessRunner runner;
    if (!runner.ok()) return -1;
    auto a = Clock::now();
    runner.Boot(kBootSceneIndex);
    runner.AdvanceFrames(1);
    ScriptedRoundOptions o;
    o.mode = GameMode::Combo;
    o.level = 1;
    o.seconds = seconds;
    o.strokeSpeed = speed;
    o.report = true;
    std::string error;
    if (!ScriptedRound::ParseStroke(stroke, o.stroke, &error)) return -1;
    ScriptedRoundResult r = ScriptedRound::Play(runner.app(), o);
    double t = Seconds(a, Clock::now());
    if (points) {
        auto at = r.reportJson.find("\"linePoints\":");
        *points = at == std::string::npos ? -1 : std::atoi(r.reportJson.c_str() + at + 13);
    }
    return r.error.empty() ? t : -1;
}

double BestRound(const char* stroke, float speed, double seconds, int runs, int* points) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) best = std::min(best, PlayRound(stroke, speed, seconds, points));
    return best;
}

// The instructions of a command under callgrind, with the part inside Box2D.
bench::CallgrindCounts Instructions(const std::string& command) {
    std::string file = "/tmp/hivelark_round_bench." + std::to_string(getpid());
    std::string run = "valgrind --tool=callgrind --quiet --compress-strings=no --compress-pos=no "
                      "--callgrind-out-file=" + file + " " + command + " > /dev/null 2>&1";
    bench::CallgrindCounts counts;
    if (std::system(run.c_str()) == 0) counts = bench::ReadCallgrindCounts(file);
    std::remove(file.c_str());
    return counts;
}

void Verdict(double factor, double goal) {
    std::printf(" %8.1fx real time   goal >= %.0fx %s\n", factor, goal,
                factor >= goal ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    bool instructions = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--instructions") instructions = true;
    RegisterGameScenes();

    std::printf("headless rounds, Combo level 1 (wall: best of 3)\n");
    std::string command = CommandLine(_constLevelStroke, 8, _constPlaySeconds);
    double whole = BestCommandTime(command, 3);
    if (whole < 0) {
        std::printf("  cannot run %s\n", command.c_str());
        return 1;
    }
    std::printf("  %-52s %8.3f s", "whole command, 10 s of play", whole);
    Verdict(_constPlaySeconds / whole, 300);

    int points = 0;
    double withPlay = BestRound(_constSlowStroke, _constSlowSpeed, _constPlaySeconds, 3, &points);
    double withoutPlay = BestRound(_constSlowStroke, _constSlowSpeed, 0, 3, nullptr);
    double play = withPlay - withoutPlay;
    char what[80];
    std::snprintf(what, sizeof what, "%d-point line, 10 s of play only", points);
    std::printf("  %-52s %8.3f s", what, play);
    Verdict(_constPlaySeconds / play, 40);
    std::fflush(stdout);

    if (!instructions) return 0;
    std::printf("\nby instructions (callgrind; M = millions)\n");
    bench::CallgrindCounts i1 = Instructions(command);
    bench::CallgrindCounts i2 =
        Instructions(CommandLine(_constSlowStroke, _constSlowSpeed, _constPlaySeconds));
    bench::CallgrindCounts i3 = Instructions(CommandLine(_constSlowStroke, _constSlowSpeed, 0));
    if (!i1.ok || !i2.ok || !i3.ok) {
        std::printf("  callgrind did not run (is valgrind installed?)\n");
        return 1;
    }
    const double steps = _constPlaySeconds * 50;
    std::printf("  %-52s %10.1f M\n", "whole command, 10 s of play", i1.total / 1e6);
    double lineTotal = i2.total - i3.total, lineBox2d = i2.box2d - i3.box2d;
    std::printf("  %-52s %10.1f M (%.2f M a step)\n", "line round, 10 s of play only",
                lineTotal / 1e6, lineTotal / 1e6 / steps);
    double share = lineBox2d / lineTotal;
    std::printf("  %-52s %10.1f M (%.2f M a step, %.1f %%)\n", "  inside Box2D", lineBox2d / 1e6,
                lineBox2d / 1e6 / steps, share * 100);
    std::printf("  %-52s %10.1f M (%.2f M a step)\n", "  the rest (the game, the layer, libraries)",
                (lineTotal - lineBox2d) / 1e6, (lineTotal - lineBox2d) / 1e6 / steps);
    // With nothing but Box2D's work left, the round would take its share of the time.
    double ceiling = _constPlaySeconds / (play * share);
    std::printf("  %-52s %8.1fx real time   goal >= 40x %s\n",
                "line round with Box2D's work alone (ceiling)", ceiling,
                ceiling >= 40 ? "reachable" : "out of reach on this Box2D");
    return 0;
}
