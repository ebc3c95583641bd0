#include "CandidateFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl::solver {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFootLift = 0.2f;      // feet of a shape stand this far above the floor
constexpr float kPetClearance = 0.3f;  // no part of a line this close to a pet's box
constexpr float kTopMargin = 1.2f;     // the in-game buttons sit at the top of the screen

// The pets taken together.
struct Group {
    float left, right, bottom, top, centre;
    Vec2 middle;
};

Group GroupOf(const LevelSurvey& s) {
    Group g{1e9f, -1e9f, 1e9f, -1e9f, 0, {}};
    for (const SurveyedPet& p : s.pets) {
        g.left = std::min(g.left, p.box.min.x);
        g.right = std::max(g.right, p.box.max.x);
        g.bottom = std::min(g.bottom, p.box.min.y);
        g.top = std::max(g.top, p.box.max.y);
    }
    g.centre = (g.left + g.right) * 0.5f;
    g.middle = {g.centre, (g.bottom + g.top) * 0.5f};
    return g;
}

// Mean direction from the pets to the hives (up when there are none).
Vec2 TowardsHives(const LevelSurvey& s, Vec2 from) {
    Vec2 sum{0, 0};
    for (Vec2 h : s.hives) {
        Vec2 d = h - from;
        float len = d.Magnitude();
        if (len > 1e-3f) sum = sum + d * (1.0f / len);
    }
    float len = sum.Magnitude();
    return len > 1e-3f ? sum * (1.0f / len) : Vec2{0, 1};
}

// A half ellipse from one foot to the other (feet at their own heights) whose middle reaches
// `top`.
std::vector<Vec2> Dome(Vec2 leftFoot, Vec2 rightFoot, float top, int segments = 12) {
    std::vector<Vec2> out;
    float centre = (leftFoot.x + rightFoot.x) * 0.5f, halfWidth = (rightFoot.x - leftFoot.x) * 0.5f;
    float height = top - (leftFoot.y + rightFoot.y) * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        float a = kPi * (1.0f - static_cast<float>(i) / static_cast<float>(segments));
        float t = (1.0f - std::cos(a)) * 0.5f;
        out.push_back({centre + halfWidth * std::cos(a),
                       leftFoot.y + (rightFoot.y - leftFoot.y) * t + height * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Arc(Vec2 centre, float radius, float midAngle, float span, int segments = 12) {
    std::vector<Vec2> out;
    for (int i = 0; i <= segments; ++i) {
        float a = midAngle + span * (0.5f - static_cast<float>(i) / static_cast<float>(segments));
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

bool Blocked(const LevelSurvey& s, const LevelProbe& probe, Vec2 p) {
    if (std::fabs(p.x) > s.screen.x - 0.1f || p.y > s.screen.y - kTopMargin || p.y < -s.screen.y + 0.1f)
        return true;
    for (const SurveyedPet& pet : s.pets)
        if (pet.box.Contains(p, kPetClearance)) return true;
    return probe.isRefused(p);
}

// Every point along the path, every 0.1 units, can be drawn.
bool Drawable(const LevelSurvey& s, const LevelProbe& probe, const std::vector<Vec2>& path) {
    if (path.size() < 2) return false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        Vec2 a = path[i - 1], b = path[i];
        int steps = std::max(1, static_cast<int>(Vec2::Distance(a, b) / 0.1f));
        for (int k = i == 1 ? 0 : 1; k <= steps; ++k)
            if (Blocked(s, probe, a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)))) return false;
    }
    return true;
}

std::string Label(const char* family, float a, float b) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f %.2f", family, a, b);
    return text;
}

}  // namespace

std::string Candidate::StrokeText() const {
    std::string out;
    char pair[48];
    for (Vec2 p : points) {
        std::snprintf(pair, sizeof pair, "%s%.2f,%.2f", out.empty() ? "" : " ", p.x, p.y);
        out += pair;
    }
    return out;
}

float Candidate::Length() const {
    float len = 0;
    for (std::size_t i = 1; i < points.size(); ++i) len += Vec2::Distance(points[i - 1], points[i]);
    return len;
}

Json CandidatesToJson(const std::vector<Candidate>& candidates) {
    Json out = Json::array();
    for (const Candidate& c : candidates) out.push_back({{"family", c.family}, {"stroke", c.StrokeText()}});
    return out;
}

std::vector<Candidate> CandidatesFromJson(const Json& j) {
    std::vector<Candidate> out;
    for (const Json& c : j) {
        Candidate candidate{c.at("family").get<std::string>(), {}};
        std::string text = c.at("stroke").get<std::string>();
        float x, y;
        int used = 0;
        const char* at = text.c_str();
        while (std::sscanf(at, " %f,%f%n", &x, &y, &used) == 2) {
            candidate.points.push_back({x, y});
            at += used;
        }
        out.push_back(std::move(candidate));
    }
    return out;
}

std::vector<Candidate> GenerateCandidates(const LevelSurvey& s, const LevelProbe& probe) {
    std::vector<Candidate> out;
    if (s.pets.empty()) return out;
    Group g = GroupOf(s);
    float halfSpan = (g.right - g.left) * 0.5f;
    Vec2 hiveDir = TowardsHives(s, g.middle);
    float hiveAngle = std::atan2(hiveDir.y, hiveDir.x);
    auto add = [&](std::string family, std::vector<Vec2> points) {
        if (Drawable(s, probe, points)) out.push_back({std::move(family), std::move(points)});
    };
    // A foot of a shape at x: on the ground below the pets' middle height.
    auto foot = [&](float x) { return Vec2{x, probe.floorBelow({x, g.middle.y}) + kFootLift}; };

    // Domes standing on the ground on both sides, some shifted away from the middle.
    for (float shift : {0.0f, -0.7f, 0.7f})
        for (float w : {0.5f, 0.9f, 1.3f, 1.8f, 2.5f, 3.3f})
            for (float h : {0.5f, 1.0f, 1.6f, 2.4f}) {
                if (shift != 0 && (h == 0.5f || w == 0.5f || w == 3.3f)) continue;
                float l = g.left - w + shift, r = g.right + w + shift;
                add(Label(shift == 0 ? "dome" : "dome-shifted", halfSpan + w, h), Dome(foot(l), foot(r), g.top + h));
            }
    // Arcs around the pets, open away from the hives.
    float reach = std::hypot(halfSpan, (g.top - g.bottom) * 0.5f);
    for (float r : {0.45f, 0.8f, 1.3f, 2.0f, 2.8f})
        for (float span : {1.8f, 2.8f, 3.8f})
            add(Label("arc", reach + r, span), Arc(g.middle, reach + r, hiveAngle, span));
    // Flat roofs over the pets, and roofs tilted like a ramp.
    for (float gap : {0.4f, 0.9f, 1.6f})
        for (float w : {0.6f, 1.2f, 2.0f}) {
            float y = g.top + gap;
            add(Label("roof", gap, halfSpan + w), {{g.left - w, y}, {g.right + w, y}});
        }
    for (float tilt : {-1.0f, 1.0f})
        for (float w : {1.0f, 2.0f})
            add(Label("ramp", tilt, halfSpan + w),
                {{g.left - w, g.top + 0.8f + tilt * 0.8f}, {g.right + w, g.top + 0.8f - tilt * 0.8f}});
    // Ramps from high on one side down to the ground on the other (the pets roll along them).
    for (float side : {-1.0f, 1.0f})
        for (float w : {0.8f, 1.6f}) {
            float high = side < 0 ? g.left - w : g.right + w, low = side < 0 ? g.right + w : g.left - w;
            add(Label("slope", side, w), {{high, g.top + 1.2f}, foot(low)});
        }
    // Walls between the pets and the hive side, with or without a roof over the pets.
    for (float side : {-1.0f, 1.0f}) {
        bool hiveSide = false;
        for (Vec2 h : s.hives) hiveSide = hiveSide || (h.x - g.centre) * side > 0.5f;
        if (!hiveSide && !s.hives.empty()) continue;
        for (float d : {0.4f, 0.9f})
            for (float up : {1.0f, 2.5f}) {
                float x = side < 0 ? g.left - d : g.right + d;
                Vec2 base = foot(x);
                add(Label("wall", side * d, up), {base, {x, g.top + up}});
                float far = side < 0 ? g.right + d : g.left - d;
                add(Label("corner", side * d, up), {base, {x, g.top + up}, {far, g.top + up}});
            }
    }
    // Peaked roofs standing on the ground (an upside-down V), and boxes (an upside-down U).
    for (float gap : {0.6f, 1.2f, 2.0f})
        for (float w : {0.6f, 1.3f, 2.2f})
            add(Label("peak", gap, halfSpan + w), {foot(g.left - w), {g.centre, g.top + gap}, foot(g.right + w)});
    for (float gap : {0.5f, 1.2f})
        for (float w : {0.5f, 1.0f, 1.6f}) {
            float l = g.left - w, r = g.right + w, y = g.top + gap;
            add(Label("box", gap, w), {foot(l), {l, y}, {r, y}, foot(r)});
        }
    // Cups (a V and a U) under the pets when there is room below them, as over water or a gap.
    float below = probe.floorBelow({g.centre, g.bottom});
    if (g.bottom - below > 0.6f)
        for (float w : {0.6f, 1.2f}) {
            float l = g.left - w, r = g.right + w, low = g.bottom - 0.45f, high = g.top + 0.6f;
            add(Label("cup-v", w, high), {{l, high}, {g.centre, low}, {r, high}});
            add(Label("cup-u", w, high), {{l, high}, {l, low}, {r, low}, {r, high}});
        }
    return out;
}

}  // namespace hl::solver
