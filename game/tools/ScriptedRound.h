#pragma once
// Plays one scripted round headless: enters a level of a mode, draws a stroke given in world
// units through real touches (down at the first point, moving through the others at a speed in
// world units per second, up at the last), plays on, and reports the outcome as one JSON line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/GameThemeLevels.h"
#include "game/core/GameTypes.h"

namespace hl {

class Application;

struct ScriptedRoundOptions {
    GameMode mode = GameMode::Combo;
    int level = -1;  // -1: the mode's stored progress, as when a player picks the mode
    std::vector<Vec2> stroke;
    float strokeSpeed = 8.0f;  // world units per second
    double seconds = 10.0;     // game time to play after the line is released
    bool report = false;
    double after = 0.0;        // real seconds to keep running once the round has ended
};

struct ScriptedRoundResult {
    std::string outcome = "none";  // "won", "lost" or "none"
    std::string error;             // set when the round could not be played
    std::string reportJson;
};

class ScriptedRound {
public:
    // Parses "x1,y1 x2,y2 ..." (world units); false with *error on bad text.
    static bool ParseStroke(const std::string& text, std::vector<Vec2>& out, std::string* error);
    static bool ParseMode(const std::string& text, GameMode& out);

    // Waits for the menu, then enters the level as the mode button does and plays until it has
    // been spawned. "" when it is ready to draw on, else what went wrong. Needs a booted app.
    // `list` replaces the mode's level list (a screenshot testing theme; level is its number).
    static std::string EnterLevel(Application& app, GameMode mode, int level, GameThemeLevelsPtr list = nullptr);
    // Draws the stroke through real touches, one point per frame at `speed` world units per
    // second, and lifts the finger.
    static void DrawStroke(Application& app, const std::vector<Vec2>& stroke, float speed = 8.0f);
    // Screen pixels (origin bottom left) of a world point, through the main camera.
    static Vec2 WorldToScreen(Vec2 world);
    // Needs a booted app whose boot scene has created the game manager.
    static ScriptedRoundResult Play(Application& app, const ScriptedRoundOptions& options);
};

}  // namespace hl
