/*
 * Turns one JSON job into one JSON reply inside a worker process. RunJob picks the handler by the
 * job's kind; each handler asks for a fresh data folder, runs a headless game on it and deletes it
 * afterwards. Expected failures come back as a reply with an "error" key, while a missing required
 * key throws and is left to the caller to catch.
 */
#include "RoundJobs.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "CandidateFamilies.h"
#include "LevelSurvey.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/platform/Log.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

namespace hl::solver {
namespace {

// A fresh data folder for every round (mkdtemp: never one an earlier run left behind), so no
// round sees another's saved progress. Empty when none could be made: the runner then makes one
// of its own.
std::filesystem::path FreshDataDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a string it may write to.
    std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-solver-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

Json PlayJob(const Json& job) {
    ScriptedRoundOptions o;
    if (!ScriptedRound::ParseMode(job.at("mode").get<std::string>(), o.mode)) return {{"error", "unknown mode"}};
    o.level = job.at("level").get<int>();
    o.seconds = job.value("seconds", 30.0);
    std::string error;
    if (!ScriptedRound::ParseStroke(job.at("stroke").get<std::string>(), o.stroke, &error)) return {{"error", error}};
    // Made only after the job has been parsed, so a rejected job leaves no folder behind.
    std::filesystem::path dataDir = FreshDataDir();
    // The reply outlives the inner block, which ends the runner before its data folder is deleted.
    Json reply;
    {
        RegisterGameScenes();
        HeadlessRunner::Config config;
        config.seed = job.at("seed").get<std::uint32_t>();
        config.dataDir = dataDir.string();
        HeadlessRunner runner(config);
        if (!runner.ok()) {
            reply = {{"error", runner.error()}};
        } else {
            runner.Boot(kBootSceneIndex);
            runner.AdvanceFrames(1);
            ScriptedRoundResult r = ScriptedRound::Play(runner.app(), o);
            if (!r.error.empty()) {
                reply = {{"error", r.error}};
            } else {
                Json report = Json::parse(r.reportJson);
                reply = {{"outcome", r.outcome}, {"linePoints", report.value("linePoints", 0)}};
            }
        }
    }
    // The overload with an error code does not throw for a folder that cannot be removed, so the
    // round's result is still returned.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return reply;
}

Json SurveyJob(const Json& job) {
    GameMode mode;
    if (!ScriptedRound::ParseMode(job.at("mode").get<std::string>(), mode)) return {{"error", "unknown mode"}};
    std::filesystem::path dataDir = FreshDataDir();
    LevelSurvey survey;
    std::vector<Candidate> candidates;
    std::string error = SurveyLevel(mode, job.at("level").get<int>(), job.at("address").get<std::string>(),
                                    dataDir.string(), survey, candidates);
    // SurveyLevel has ended its own runner by now, and deleting before the error test cleans up
    // after a failed survey as well.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (!error.empty()) return {{"error", error}};
    return {{"survey", survey.ToJson()}, {"candidates", CandidatesToJson(candidates)}};
}

}  // namespace

Json RunJob(const Json& job) {
    // Rounds log a great deal; a worker keeps only warnings and errors.
    Log::SetMinLevel(LogLevel::Warning);
    std::string kind = job.value("job", "");
    if (kind == "play") return PlayJob(job);
    if (kind == "survey") return SurveyJob(job);
    return {{"error", "unknown job \"" + kind + "\""}};
}

}  // namespace hl::solver
