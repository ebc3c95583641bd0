#include "game/tools/ScriptedRound.h"


#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystem.h"
#include "game/creatures/Bee.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/LineModifier.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"
#include "game/scenes/GameScenes.h"

namespace hl {
namespace {

constexpr std::int64_t kScriptFinger = 7;
constexpr long kSpawnTimeoutFrames = 600;

template <typename T>
std::vector<T*> AllLive() {
    std::vector<T*> out;
    for (Component* c : World::Get().components())
        if (auto* t = dynamic_cast<T*>(c); t && !t->IsDestroyed()) out.push_back(t);
    return out;
}

Vec2 ToScreen(Vec2 world) {
    Camera* cam = Camera::main();
    if (!cam) return world;
    Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

// Points along the stroke, one per frame, at the given speed.
std::vector<Vec2> SampleStroke(const std::vector<Vec2>& stroke, float speed) {
    std::vector<Vec2> out{stroke.front()};
    float step = speed * static_cast<float>(Application::kHeadlessFrameTime);
    float carried = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        Vec2 a = stroke[i - 1], b = stroke[i];
        float len = Vec2::Distance(a, b);
        float at = step - carried;
        while (at <= len) {
            out.push_back(a + (b - a) * (at / len));
            at += step;
        }
        carried = len - (at - step);
        if (!(out.back() == b) && i + 1 == stroke.size()) out.push_back(b);
    }
    return out;
}

}  // namespace

bool ScriptedRound::ParseStroke(const std::string& text, std::vector<Vec2>& out, std::string* error) {
    out.clear();
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        auto comma = pair.find(',');
        char* end = nullptr;
        if (comma == std::string::npos) {
            if (error) *error = "stroke point \"" + pair + "\" is not x,y";
            return false;
        }
        std::string xs = pair.substr(0, comma), ys = pair.substr(comma + 1);
        float x = std::strtof(xs.c_str(), &end);
        bool okX = !xs.empty() && *end == '\0';
        float y = std::strtof(ys.c_str(), &end);
        bool okY = !ys.empty() && *end == '\0';
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) {
            if (error) *error = "stroke point \"" + pair + "\" is not x,y";
            return false;
        }
        out.push_back({x, y});
    }
    if (out.empty()) {
        if (error) *error = "the stroke needs at least one point";
        return false;
    }
    return true;
}

bool ScriptedRound::ParseMode(const std::string& text, GameMode& out) {
    const auto& names = EnumNames<GameMode>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) {
            out = static_cast<GameMode>(i);
            return true;
        }
    return false;
}

std::string ScriptedRound::EnterLevel(Application& app, GameMode mode, int level, GameThemeLevelsPtr list) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return "the game manager was not created";
    auto themes = gm->ArrayOfGameThemes();
    int modeIndex = static_cast<int>(mode);
    if (!list && modeIndex < static_cast<int>(themes.size())) list = themes[modeIndex];
    if (!list) return "mode has no level list";
    int count = list->LevelCount();
    if (level != -1 && (level < 1 || level > count))
        return "level " + std::to_string(level) + " does not exist (the mode has " +
               std::to_string(count) + " levels)";

    bool spawned = false;
    auto onSpawned = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) { spawned = true; });
    // As a player would: wait for the menu (the boot scene loads it), then enter the game scene.
    for (long i = 0; i < kSpawnTimeoutFrames; ++i) {
        Scene* active = SceneManager::GetActiveScene();
        if (active && active->buildIndex() == kMenuSceneIndex && !SceneManager::HasPendingLoad()) break;
        app.Frame();
    }
    app.Frame();  // the menu's components start
    // What the mode button (or a level button of the level list) does.
    gm = GameManager::Instance();
    if (!gm) return "the game manager was lost";
    gm->SetGameMode(mode);
    gm->SetActivatedGameTheme(list);
    gm->SetLevelToEnter(level);
    gm->EnterSceneAsync(kGameSceneIndex);
    for (long i = 0; i < kSpawnTimeoutFrames && !spawned; ++i) app.Frame();
    if (!spawned) return "the level could not be spawned";
    return "";
}

void ScriptedRound::DrawStroke(Application& app, const std::vector<Vec2>& stroke, float speed) {
    if (stroke.empty()) return;
    std::vector<Vec2> samples = SampleStroke(stroke, speed);
    Input::QueueDown(kScriptFinger, ToScreen(samples.front()));
    app.Frame();
    for (std::size_t i = 1; i < samples.size(); ++i) {
        Input::QueueMove(kScriptFinger, ToScreen(samples[i]));
        app.Frame();
    }
    Input::QueueUp(kScriptFinger, ToScreen(samples.back()));
    app.Frame();
}

Vec2 ScriptedRound::WorldToScreen(Vec2 world) { return ToScreen(world); }

ScriptedRoundResult ScriptedRound::Play(Application& app, const ScriptedRoundOptions& o) {
    ScriptedRoundResult result;
    int modeIndex = static_cast<int>(o.mode);
    auto onWon = GameManager::OnGameWonDetected.Subscribe([&] {
        if (result.outcome == "none") result.outcome = "won";
    });
    auto onLost = GameManager::OnGameLostDetected.Subscribe([&] {
        if (result.outcome == "none") result.outcome = "lost";
    });
    result.error = EnterLevel(app, o.mode, o.level);
    if (!result.error.empty()) return result;

    // The level being played (a win moves the progression's number on to the next one).
    LevelSystemModel* levels = FindObjectOfType<LevelSystemModel>();
    int playedLevel = levels ? levels->LevelNumber() : o.level;

    DrawStroke(app, o.stroke, o.strokeSpeed);
    // Play until the time is up or the round has ended.
    double start = Time::time();
    double end = start;
    // A frame cap keeps a paused game (time scale 0) from running forever.
    long maxFrames = static_cast<long>(o.seconds * 60.0 * 4) + 600;
    for (long f = 0; f < maxFrames && Time::time() - start < o.seconds - 1e-9 && result.outcome == "none"; ++f) {
        app.Frame();
        end = Time::time();
    }

    // Optionally watch the won or lost sequence play out (in 1/60 s frames).
    for (long f = 0; f < static_cast<long>(o.after * 60.0); ++f) app.Frame();

    nlohmann::json report;
    report["mode"] = EnumNames<GameMode>::names[modeIndex];
    report["level"] = playedLevel;
    report["outcome"] = result.outcome;
    GameManager* now = GameManager::Instance();
    report["gameState"] = now ? EnumNames<GameState>::names[static_cast<int>(now->GameState())] : "";
    report["gameTime"] = std::round((end - start) * 1000.0) / 1000.0;
    int points = 0;
    for (LineModifier* line : AllLive<LineModifier>()) points = std::max(points, line->PointsDrawn());
    report["linePoints"] = points;
    report["pets"] = nlohmann::json::array();
    for (FrogObjectManager* pet : AllLive<FrogObjectManager>()) {
        Vec3 p = pet->transform()->position();
        report["pets"].push_back({{"name", pet->gameObject()->name()},
                                  {"health", pet->GetHealth()},
                                  {"active", pet->gameObject()->activeInHierarchy()},
                                  {"position", {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000}}});
    }
    // Where the swarm is: the part of a round that follows the random seed.
    report["bees"] = nlohmann::json::array();
    for (Bee* bee : AllLive<Bee>()) {
        Vec3 p = bee->transform()->position();
        report["bees"].push_back({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
    }
    // The mode's saved progress (the current level), as the level list would read it.
    std::string key(EncryptedPreferences::ProgressKey(modeIndex));
    // What the preferences file holds: after a failed save (a read-only data folder) the memory
    // is ahead of it, and the report must not claim progress that a new run would not see.
    report["savedLevel"] = SaveSystem::LoadValueOnDisk(key, EncryptedPreferences::ProgressPassphrase());
    report["progressSaved"] = !Preferences::Instance().HasSaveFailed();
    result.reportJson = report.dump();
    return result;
}

}  // namespace hl
