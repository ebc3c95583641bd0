// hivelark_solver: finds, proves and stores a winning line for levels of the game.
//
//   hivelark_solver --mode Combo --level 3 -j 4     one level
//   hivelark_solver --mode Combo -j 4               every level of a mode
//   hivelark_solver --all --missing -j 4            every shipped level without a stored solution
//   hivelark_solver --all --keep-winning -j 4       measures every level; a stored line that still
//                                                   wins on its seeds is kept as it is
//
// For each level it surveys the spawned level, draws candidate lines in families around the pets,
// hives and obstacles, plays each as a real headless round (touches through the input layer) on
// the first seed, replays the winners on the other seeds, and stores the line that wins on every
// seed with the fewest points in content/solutions/<level>.json; the difficulty figure goes to
// docs/LEVEL_DIFFICULTY.md. Exit code 0 when every level was solved, 1 when one was not (or could
// not be loaded: the content loader's error is shown), 2 on bad arguments.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

#include "CandidateFamilies.h"
#include "DifficultyTable.h"
#include "LevelSurvey.h"
#include "RoundJobs.h"
#include "WorkerPool.h"
#include "engine/app/CommandLine.h"
#include "engine/assets/ContentLoader.h"
#include "game/tools/LevelSolution.h"
#include "game/tools/ScriptedRound.h"
#include "game/tools/ShippedLevels.h"

using namespace hl;
using namespace hl::solver;

namespace {

constexpr int kBadArguments = 2;
constexpr int kMaxJobs = 64;

// Filled once from the command line; the solving functions only read it.
struct Settings {
    int jobs = 4;
    int seeds = 3;       // stored with the solution and replayed by the tests
    int extraSeeds = 2;  // must win too, so that the stored line is not a narrow escape
    double seconds = 30;
    // Off with --dry-run: neither the solution nor the table is touched.
    bool write = true;
    bool keepWinning = false;  // a stored line that still wins on its seeds is not replaced
    std::filesystem::path table;
};

// Running totals of one candidate, at the same index as the candidate itself. Later calls of
// PlayAll add to them.
struct Played {
    int wins = 0;
    int points = 0;  // the most line points over its rounds
    // Set by a single round that ended in an error, and it rules the candidate out even if its
    // other rounds were won.
    bool failed = false;
};

// Messages go to stderr, so that with --dry-run stdout is left for the strokes.
void Say(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// Plays the candidates on the given seeds and adds the results to played.
void PlayAll(WorkerPool& pool, const ShippedLevel& level, const std::vector<Candidate>& candidates,
             const std::vector<std::size_t>& which, const std::vector<std::uint32_t>& seeds,
             const Settings& settings, std::vector<Played>& played, const std::string& phase) {
    std::vector<Json> jobs;
    // Replies may come back in any order, and owner maps a job to its candidate: which {4, 7} with
    // seeds {2, 3} gives owners {4, 4, 7, 7}, so reply 2 belongs to candidate 7.
    std::vector<std::size_t> owner;
    for (std::size_t c : which)
        for (std::uint32_t seed : seeds) {
            jobs.push_back({{"job", "play"},
                            {"mode", EnumNames<GameMode>::names[static_cast<int>(level.mode)]},
                            {"level", level.number},
                            {"seed", seed},
                            {"seconds", settings.seconds},
                            {"stroke", candidates[c].StrokeText()}});
            owner.push_back(c);
        }
    // About ten progress lines: 250 rounds report after every 25. The lower limit of 1 keeps the
    // remainder below from dividing by zero when there are fewer than ten rounds.
    std::size_t done = 0, wins = 0, step = std::max<std::size_t>(1, jobs.size() / 10);
    // The callback runs in this process, one reply at a time, so the counters need no lock.
    pool.Run(jobs, [&](std::size_t i, const Json& reply) {
        Played& p = played[owner[i]];
        ++done;
        if (reply.contains("error")) {
            p.failed = true;
            Say(level.name + ": round of \"" + candidates[owner[i]].family + "\" failed: " +
                reply["error"].get<std::string>());
        } else if (reply.value("outcome", "") == "won") {
            ++p.wins;
            ++wins;
            // Only won rounds count here, which is enough because a line is compared by points
            // only after winning on every seed.
            p.points = std::max(p.points, reply.value("linePoints", 0));
        }
        if (done % step == 0 || done == jobs.size())
            Say(level.name + ": " + phase + " " + std::to_string(done) + "/" + std::to_string(jobs.size()) +
                " rounds, " + std::to_string(wins) + " won");
    });
}

// True when the level's stored line still wins on each of its stored seeds.
bool StoredLineStillWins(WorkerPool& pool, const ShippedLevel& level, const Settings& settings,
                         const LevelSolution& stored) {
    // Wrapped as a list of one candidate so that it is played exactly like the others.
    std::vector<Candidate> line(1);
    line[0].family = "stored line";
    std::string error;
    // Without the test for empty seeds, zero wins would equal zero seeds and a line that was never
    // played would pass.
    if (!ScriptedRound::ParseStroke(stored.stroke, line[0].points, &error) || stored.seeds.empty()) return false;
    std::vector<Played> played(1);
    PlayAll(pool, level, line, {0}, stored.seeds, settings, played, "stored line:");
    return !played[0].failed && played[0].wins == static_cast<int>(stored.seeds.size());
}

// Solves one level; true when a line was found (and stored unless told not to) or, with
// keepWinning, when the stored line still wins.
bool SolveLevel(WorkerPool& pool, const ShippedLevel& level, const Settings& settings) {
    std::string modeName(EnumNames<GameMode>::names[static_cast<int>(level.mode)]);
    Say(level.name + " (" + modeName + " level " + std::to_string(level.number) + "): surveying");
    Json reply;
    // Surveyed in a worker, not here: the game's world is one per process, and this process has to
    // stay able to fork replacements.
    pool.Run({{{"job", "survey"}, {"mode", modeName}, {"level", level.number}, {"address", level.address}}},
             [&](std::size_t, const Json& r) { reply = r; });
    if (reply.contains("error")) {
        Say(level.name + ": cannot be played: " + reply["error"].get<std::string>());
        return false;
    }
    LevelSurvey survey = LevelSurvey::FromJson(reply["survey"]);
    std::vector<Candidate> candidates = CandidatesFromJson(reply["candidates"]);
    Say(level.name + ": " + std::to_string(survey.pets.size()) + " pet(s), " + std::to_string(survey.hives.size()) +
        " hive(s), " + std::to_string(candidates.size()) + " candidate lines");
    // Returning here also keeps the share further down from dividing by zero.
    if (candidates.empty()) {
        Say(level.name + ": NOT SOLVED: no candidate line can be drawn");
        return false;
    }
    std::vector<std::uint32_t> seeds;
    // With the defaults this is 1 to 5: seeds 1 to 3 are stored with the line, 4 and 5 are the
    // extra ones.
    for (int s = 1; s <= settings.seeds + settings.extraSeeds; ++s) seeds.push_back(static_cast<std::uint32_t>(s));

    std::vector<Played> played(candidates.size());
    std::vector<std::size_t> all(candidates.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    // One round each first, then the other seeds only for the winners. With 200 candidates, 12
    // first winners and five seeds that is 200 + 12 * 4 = 248 rounds instead of 1000.
    PlayAll(pool, level, candidates, all, {seeds.front()}, settings, played, "first seed:");
    std::vector<std::size_t> promising;
    for (std::size_t i = 0; i < played.size(); ++i)
        if (played[i].wins == 1) promising.push_back(i);
    // With --seeds 1 --extra-seeds 0 there is no other seed and the first round decides.
    if (seeds.size() > 1 && !promising.empty())
        PlayAll(pool, level, candidates, promising, {seeds.begin() + 1, seeds.end()}, settings, played,
                "other seeds:");

    int winning = 0;
    long best = -1;
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Lines that lost on the first seed still have 0 wins and drop out here, as seeds is never
        // empty.
        if (played[i].failed || played[i].wins != static_cast<int>(seeds.size())) continue;
        ++winning;
        // Fewest line points first, then fewest stroke points: (40, 6) beats both (40, 9) and (42,
        // 3). The strict comparison leaves the earlier candidate in place on a tie.
        auto key = [&](std::size_t k) { return std::make_pair(played[k].points, candidates[k].points.size()); };
        if (best < 0 || key(i) < key(static_cast<std::size_t>(best))) best = static_cast<long>(i);
    }
    // Tested only after the candidates were played, because the difficulty figure is needed even
    // when the stored line stays. If that line fails, the code below goes on to the best
    // candidate, or leaves the stored file alone when there is none.
    if (settings.keepWinning) {
        LevelSolution stored;
        if (LevelSolution::Load(level.name, stored, nullptr) && StoredLineStillWins(pool, level, settings, stored)) {
            std::string family = stored.extra.value("family", std::string("found by hand"));
            Say(level.name + ": " + std::to_string(winning) + " of " + std::to_string(candidates.size()) +
                " candidates win; the stored line (" + family + ") still wins and is kept");
            std::string error;
            if (settings.write &&
                !UpdateDifficultyTable(settings.table,
                                       {level.mode, level.number, level.name, static_cast<int>(candidates.size()),
                                        winning, "kept: " + family},
                                       &error)) {
                Say(level.name + ": " + error);
                return false;
            }
            return true;
        }
        Say(level.name + ": the stored line no longer wins (or there is none)");
    }
    if (best < 0) {
        Say(level.name + ": NOT SOLVED: none of " + std::to_string(candidates.size()) +
            " candidate lines wins on every seed");
        return false;
    }
    const Candidate& line = candidates[static_cast<std::size_t>(best)];
    // For 7 winners among 120 candidates the share is 0.0583, shown as 5.8% and stored as
    // difficulty 0.058.
    double share = static_cast<double>(winning) / static_cast<double>(candidates.size());
    char summary[160];
    std::snprintf(summary, sizeof summary, ": solved by %s (%d points), %d of %zu candidates win (%.1f%%)",
                  line.family.c_str(), played[static_cast<std::size_t>(best)].points, winning, candidates.size(),
                  100.0 * share);
    Say(level.name + summary);
    if (!settings.write) {
        std::cout << line.StrokeText() << std::endl;
        return true;
    }
    LevelSolution solution;
    solution.level = level.name;
    solution.mode = level.mode;
    solution.stroke = line.StrokeText();
    // Only the first settings.seeds go into the list that is replayed; the rest are noted in
    // extra.
    solution.seeds.assign(seeds.begin(), seeds.begin() + settings.seeds);
    // Holds by construction: the best line was chosen among those that won on every seed played.
    solution.winRate = 1.0;
    solution.extra = {{"levelNumber", level.number},
                      {"alsoWinsOnSeeds", std::vector<std::uint32_t>(seeds.begin() + settings.seeds, seeds.end())},
                      {"family", line.family},
                      {"linePoints", played[static_cast<std::size_t>(best)].points},
                      {"candidates", candidates.size()},
                      {"winningCandidates", winning},
                      {"difficulty", std::round(share * 1000.0) / 1000.0}};
    std::string error;
    // The table is updated only after the solution has been saved. If the table then fails, the
    // level counts as unsolved although its solution is already written.
    if (!solution.Save(&error) ||
        !UpdateDifficultyTable(settings.table,
                               {level.mode, level.number, level.name, static_cast<int>(candidates.size()), winning,
                                line.family},
                               &error)) {
        Say(level.name + ": " + error);
        return false;
    }
    Say(level.name + ": stored in content/" + LevelSolution::AddressOf(level.name));
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "hivelark_solver: %s\n", message.c_str());
    return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    // "-j N" and "-jN" as in make.
    std::vector<std::string> args{argv[0]};
    // Both forms are rewritten for the parser: "-j 8" and "-j8" each become "--jobs" and "8".
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-j") a = "--jobs";
        else if (a.rfind("-j", 0) == 0 && a.size() > 2 && a[2] != '-') {
            args.push_back("--jobs");
            a = a.substr(2);
        }
        args.push_back(a);
    }
    // The pointers lead into the strings of args, so they are collected only once args has stopped
    // growing.
    std::vector<const char*> argp;
    for (auto& a : args) argp.push_back(a.c_str());

    CommandLine cli;
    cli.AddFlag("help", "show this help and exit");
    cli.AddOption("mode", "MODE", "the mode: Combo, Couple, Wasp, Bomb, Crocodile, Spider, QueenBee, Beetle");
    cli.AddFlag("all", "every mode");
    cli.AddOption("level", "N", "only level N of the mode (1-based)");
    cli.AddOption("name", "LEVEL", "only the level of this name (e.g. S_Level3)");
    cli.AddFlag("missing", "only levels without a stored solution");
    cli.AddOption("jobs", "N", "rounds played at once (-j N; default 4)");
    cli.AddOption("seeds", "K", "store the line with seeds 1..K, which the tests replay (default 3)");
    cli.AddOption("extra-seeds", "E", "the line must also win on the next E seeds (default 2)");
    cli.AddOption("seconds", "S", "longest round in game seconds after the line (default 30)");
    cli.AddFlag("keep-winning", "measure the difficulty but keep a stored line that still wins on its seeds");
    cli.AddFlag("dry-run", "print the winning stroke instead of storing it");
    cli.AddOption("table", "FILE", "difficulty table to update (default docs/LEVEL_DIFFICULTY.md)");
    if (!cli.Parse(static_cast<int>(argp.size()), argp.data())) return Fail(cli.error());
    if (cli.Has("help")) {
        std::cout << cli.Help("hivelark_solver");
        return 0;
    }
    Settings settings;
    // A levelNumber of -1 stands for no --level; the option itself accepts nothing below 1, so the
    // two cannot be confused.
    long jobs = 4, seeds = 3, extraSeeds = 2, levelNumber = -1;
    if (!cli.GetInt("jobs", jobs, 1, kMaxJobs) || !cli.GetInt("seeds", seeds, 1, 50) ||
        !cli.GetInt("extra-seeds", extraSeeds, 0, 50) ||
        !cli.GetInt("level", levelNumber, 1, 100000) || !cli.GetDouble("seconds", settings.seconds, 1, 600))
        return Fail(cli.error());
    settings.jobs = static_cast<int>(jobs);
    settings.seeds = static_cast<int>(seeds);
    settings.extraSeeds = static_cast<int>(extraSeeds);
    settings.write = !cli.Has("dry-run");
    settings.keepWinning = cli.Has("keep-winning");
    settings.table = cli.Value("table").value_or((ContentLoader::ContentDir() / ".." / "docs" / "LEVEL_DIFFICULTY.md").string());

    // Equal means both or neither was given, and exactly one is required.
    if (cli.Has("mode") == cli.Has("all")) return Fail("give --mode MODE or --all");
    std::vector<ShippedLevel> levels;
    std::string error;
    if (!ShippedLevels::All(levels, &error)) return Fail(error);
    GameMode mode{};
    if (cli.Has("mode") && !ScriptedRound::ParseMode(*cli.Value("mode"), mode))
        return Fail("unknown mode \"" + *cli.Value("mode") + "\"");
    std::vector<ShippedLevel> chosen;
    // The filters combine: --all --level 3 picks level 3 of each mode that has one, and --missing
    // drops the levels whose solution loads.
    for (const ShippedLevel& l : levels) {
        if (cli.Has("mode") && l.mode != mode) continue;
        if (levelNumber > 0 && l.number != levelNumber) continue;
        if (cli.Has("name") && l.name != *cli.Value("name")) continue;
        LevelSolution stored;
        if (cli.Has("missing") && LevelSolution::Load(l.name, stored, nullptr)) continue;
        chosen.push_back(l);
    }
    // An empty choice is an error only when a level was asked for by number or name. Otherwise, as
    // when --missing finds nothing left to do, the run ends with code 0.
    if (chosen.empty() && (levelNumber > 0 || cli.Has("name"))) return Fail("no such level in the mode lists");
    Say("hivelark_solver: " + std::to_string(chosen.size()) + " level(s), " + std::to_string(settings.jobs) +
        " rounds at once, seeds 1.." + std::to_string(settings.seeds + settings.extraSeeds));

    // One pool serves all levels, so its processes are reused. It is created only after the
    // arguments are accepted, and the games run in its workers, not in this process.
    WorkerPool pool(settings.jobs, RunJob);
    std::vector<std::string> unsolved;
    // An unsolved level does not stop the run; its name is listed at the end.
    for (const ShippedLevel& l : chosen)
        if (!SolveLevel(pool, l, settings)) unsolved.push_back(l.name);
    if (!unsolved.empty()) {
        std::string list;
        for (auto& n : unsolved) list += " " + n;
        Say("hivelark_solver: not solved:" + list);
        return 1;
    }
    Say("hivelark_solver: every level solved");
    return 0;
}
