/*
 * Measures one level by running it: SurveyLevel boots a headless game, enters the level and reads
 * boxes of tagged colliders, hive positions and pets out of the live world. It then hands
 * GenerateCandidates the survey together with two physics queries, so both results come from the
 * same running level. ToJson and FromJson carry the survey from the worker that makes it to the
 * solver that reads it, so the two must use the same keys.
 */
#include "LevelSurvey.h"

#include "CandidateFamilies.h"

#include <algorithm>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/core/FindObjects.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/drawing/LineDrawer.h"
#include "game/core/ScreenUtil.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

namespace hl::solver {
namespace {

// Four numbers in the order min x, min y, max x, max y; BoxFrom reads them back by index, so a
// change of order must be made in both.
Json BoxJson(const Box& b) { return {b.min.x, b.min.y, b.max.x, b.max.y}; }
Box BoxFrom(const Json& j) { return {{j[0].get<float>(), j[1].get<float>()}, {j[2].get<float>(), j[3].get<float>()}}; }

Json BoxesJson(const std::vector<Box>& boxes) {
    Json a = Json::array();
    for (const Box& b : boxes) a.push_back(BoxJson(b));
    return a;
}
std::vector<Box> BoxesFrom(const Json& j) {
    std::vector<Box> out;
    for (const Json& b : j) out.push_back(BoxFrom(b));
    return out;
}

// The boxes of the solid colliders of live objects with a tag.
std::vector<Box> TaggedBoxes(const std::string& tag, bool triggersToo) {
    std::vector<Box> out;
    for (Component* c : World::Get().components()) {
        auto* col = dynamic_cast<Collider2D*>(c);
        if (!col || col->IsDestroyed() || !col->HasShapes()) continue;
        // With triggersToo false the trigger colliders are left out, as for obstacles and terrain.
        if (!col->gameObject()->CompareTag(tag) || (!triggersToo && col->isTrigger())) continue;
        Bounds b = col->bounds();
        out.push_back({b.min().xy(), b.max().xy()});
    }
    return out;
}

}  // namespace

Json LevelSurvey::ToJson() const {
    Json pj = Json::array();
    for (const SurveyedPet& p : pets)
        pj.push_back({{"position", {p.position.x, p.position.y}}, {"box", BoxJson(p.box)}, {"floor", p.floor}});
    Json hj = Json::array();
    for (Vec2 h : hives) hj.push_back({h.x, h.y});
    return {{"name", name},           {"screen", {screen.x, screen.y}}, {"pets", pj},
            {"hives", hj},            {"obstacles", BoxesJson(obstacles)}, {"noDrawing", BoxesJson(noDrawing)},
            {"water", BoxesJson(water)}, {"dangers", BoxesJson(dangers)}};
}

// Only the name may be absent; the other keys are read without a check and have to be there as
// ToJson writes them.
LevelSurvey LevelSurvey::FromJson(const Json& j) {
    LevelSurvey s;
    s.name = j.value("name", "");
    s.screen = {j["screen"][0].get<float>(), j["screen"][1].get<float>()};
    for (const Json& p : j["pets"])
        s.pets.push_back({{p["position"][0].get<float>(), p["position"][1].get<float>()}, BoxFrom(p["box"]),
                          p["floor"].get<float>()});
    for (const Json& h : j["hives"]) s.hives.push_back({h[0].get<float>(), h[1].get<float>()});
    s.obstacles = BoxesFrom(j["obstacles"]);
    s.noDrawing = BoxesFrom(j["noDrawing"]);
    s.water = BoxesFrom(j["water"]);
    s.dangers = BoxesFrom(j["dangers"]);
    return s;
}

std::string SurveyLevel(GameMode mode, int level, const std::string& address, const std::string& dataDir,
                        LevelSurvey& out, std::vector<Candidate>& candidates) {
    std::string error;
    // Loaded before the game is booted, so a level file that does not load returns the loader's
    // own error at once. After that the template only supplies the name.
    GameObject* levelTemplate = ContentLoader::LoadTemplate(address, &error);
    if (!levelTemplate) return error;
    RegisterGameScenes();
    HeadlessRunner::Config config;
    config.dataDir = dataDir;
    HeadlessRunner runner(config);
    if (!runner.ok()) return runner.error();
    runner.Boot(kBootSceneIndex);
    runner.AdvanceFrames(1);
    error = ScriptedRound::EnterLevel(runner.app(), mode, level);
    if (!error.empty()) return error;
    runner.AdvanceFrames(2);

    out = LevelSurvey{};
    out.name = levelTemplate->name();
    out.screen = ScreenUtil::GetScreenBounds();
    out.obstacles = TaggedBoxes("Obstacle", false);
    auto terrain = TaggedBoxes("LineTerrain", false);
    out.obstacles.insert(out.obstacles.end(), terrain.begin(), terrain.end());
    out.noDrawing = TaggedBoxes("Restricted Area", true);
    out.water = TaggedBoxes("Water", true);
    out.dangers = TaggedBoxes("Lava", true);
    auto hazards = TaggedBoxes("Hazard", true);
    out.dangers.insert(out.dangers.end(), hazards.begin(), hazards.end());
    // Hives are numbered from 0 and the search ends at the first missing number: with BEEHIVE 0, 1
    // and 3 present, two are found.
    for (int h = 0;; ++h) {
        GameObject* hive = World::Get().FindByName("BEEHIVE " + std::to_string(h));
        if (!hive) break;
        out.hives.push_back(hive->transform()->position().xy());
    }
    for (const Box& b : TaggedBoxes("Frog", true)) {
        // Colliders of one pet overlap; merge them into one box per pet.
        auto same = std::find_if(out.pets.begin(), out.pets.end(), [&](const SurveyedPet& p) {
            // Boxes that merely touch count as overlapping. A box from (0, 0) to (1, 1) and one
            // from (0.5, 0.5) to (2, 1.5) become one from (0, 0) to (2, 1.5).
            return b.min.x <= p.box.max.x && b.max.x >= p.box.min.x && b.min.y <= p.box.max.y && b.max.y >= p.box.min.y;
        });
        if (same == out.pets.end()) {
            // Position and floor stay placeholders until all boxes are merged, as both depend on
            // the final box.
            out.pets.push_back({{}, b, 0});
        } else {
            same->box.min = {std::min(same->box.min.x, b.min.x), std::min(same->box.min.y, b.min.y)};
            same->box.max = {std::max(same->box.max.x, b.max.x), std::max(same->box.max.y, b.max.y)};
        }
    }
    // Ask the live level what the drawer would ask.
    LineDrawer* drawer = FindObjectOfType<LineDrawer>();
    int mask = drawer ? static_cast<int>(drawer->ObstacleLayerMask()) : static_cast<int>(LayerMask::GetMask(9, 10));
    float radius = drawer ? drawer->ObstacleTestRadius() : 0.15f;
    LevelProbe probe;
    probe.isRefused = [=](Vec2 p) { return Physics2D::OverlapCircle(p, radius, mask) != nullptr; };
    probe.floorBelow = [=](Vec2 p) {
        RaycastHit2D hit = Physics2D::Raycast(p, {0, -1}, 40.0f, mask);
        // With nothing hit within 40 units the floor is taken to be 1.5 below the start, so a pet
        // whose box ends at y -2 over a gap gets -3.5.
        return hit ? hit.point.y : p.y - 1.5f;
    };
    for (SurveyedPet& p : out.pets) {
        p.position = (p.box.min + p.box.max) * 0.5f;
        p.floor = probe.floorBelow({p.position.x, p.box.min.y});
    }
    if (out.pets.empty()) return "the level has no pet";
    // The probe queries the physics of the running game, so this has to happen before the runner
    // goes out of scope.
    candidates = GenerateCandidates(out, probe);
    return "";
}

}  // namespace hl::solver
