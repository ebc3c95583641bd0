#include "game/tools/ScriptedRound.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/LineModifier.h"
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

ScriptedRoundResult ScriptedRound::Play(Application& app, const ScriptedRoundOptions& o) {
    ScriptedRoundResult result;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        result.error = "the game manager was not created";
        return result;
    }
    auto themes = gm->ArrayOfGameThemes();
    int modeIndex = static_cast<int>(o.mode);
    if (modeIndex >= static_cast<int>(themes.size()) || !themes[modeIndex]) {
        result.error = "mode has no level list";
        return result;
    }
    int count = themes[modeIndex]->LevelCount();
    if (o.level < 1 || o.level > count) {
        result.error = "level " + std::to_string(o.level) + " does not exist (the mode has " +
                       std::to_string(count) + " levels)";
        return result;
    }
    gm->SetGameMode(o.mode);
    gm->SetActivatedGameTheme(themes[modeIndex]);
    gm->SetLevelToEnter(o.level);

    bool spawned = false;
    auto onSpawned = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) { spawned = true; });
    auto onWon = GameManager::OnGameWonDetected.Subscribe([&] {
        if (result.outcome == "none") result.outcome = "won";
    });
    auto onLost = GameManager::OnGameLostDetected.Subscribe([&] {
        if (result.outcome == "none") result.outcome = "lost";
    });
    SceneManager::LoadScene(kGameSceneIndex);
    for (long i = 0; i < kSpawnTimeoutFrames && !spawned; ++i) app.Frame();
    if (!spawned) {
        result.error = "the level could not be spawned";
        return result;
    }

    std::vector<Vec2> samples = SampleStroke(o.stroke, o.strokeSpeed);
    Input::QueueDown(kScriptFinger, ToScreen(samples.front()));
    app.Frame();
    for (std::size_t i = 1; i < samples.size(); ++i) {
        Input::QueueMove(kScriptFinger, ToScreen(samples[i]));
        app.Frame();
    }
    Input::QueueUp(kScriptFinger, ToScreen(samples.back()));
    app.Frame();
    double start = Time::time();
    while (Time::time() - start < o.seconds - 1e-9) {
        app.Frame();
        if (Time::timeScale() <= 0) break;  // nothing moves any more
    }

    nlohmann::json report;
    report["mode"] = EnumNames<GameMode>::names[modeIndex];
    report["level"] = o.level;
    report["outcome"] = result.outcome;
    GameManager* now = GameManager::Instance();
    report["gameState"] = now ? EnumNames<GameState>::names[static_cast<int>(now->GameState())] : "";
    report["gameTime"] = std::round((Time::time() - start) * 1000.0) / 1000.0;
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
    result.reportJson = report.dump();
    return result;
}

}  // namespace hl
