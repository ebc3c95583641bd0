#pragma once
// Plays scripted rounds of shipped levels headless, in this process, through the same path as
// `hivelark --headless --mode ... --stroke ...`.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

namespace hl::e2e {

struct RoundOutcome {
    std::string outcome;
    nlohmann::json report;
    std::string error;
};

// Boots the game in runner and plays one scripted round in it; the runner keeps going after.
inline RoundOutcome PlayRoundIn(HeadlessRunner& runner, GameMode mode, int level,
                                const std::string& stroke, double seconds = 10.0) {
    RoundOutcome out;
    if (!runner.ok()) {
        out.error = runner.error();
        return out;
    }
    runner.Boot(kBootSceneIndex);
    runner.AdvanceFrames(1);
    ScriptedRoundOptions o;
    o.mode = mode;
    o.level = level;
    o.seconds = seconds;
    if (!ScriptedRound::ParseStroke(stroke, o.stroke, &out.error)) return out;
    ScriptedRoundResult r = ScriptedRound::Play(runner.app(), o);
    out.outcome = r.outcome;
    out.error = r.error;
    if (!r.reportJson.empty()) out.report = nlohmann::json::parse(r.reportJson);
    return out;
}

// The same in a fresh runner with its own data folder and random seed.
inline RoundOutcome PlayRound(GameMode mode, int level, const std::string& stroke,
                              double seconds = 10.0, const std::string& dataDir = "",
                              std::uint32_t seed = 1) {
    RegisterGameScenes();
    HeadlessRunner::Config config;
    config.dataDir = dataDir;
    config.seed = seed;
    HeadlessRunner runner(config);
    return PlayRoundIn(runner, mode, level, stroke, seconds);
}

}  // namespace hl::e2e
