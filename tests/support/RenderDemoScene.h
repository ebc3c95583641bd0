#pragma once
// A small world scene that exercises every world renderer, for picture tests: a background
// sprite, plain, flipped, tinted and overlapping sprites, a masked sprite, a line, particles and
// a pet from the content folder, seen by a "MainCamera" of size 5 at (0, 0) on a 540 x 960 screen.
// Each probe names a world point and the colour expected there once the scene is drawn.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hl {

class Camera;
class Texture;
class ParticleSystem;

struct PixelProbe {
    std::string name;
    Vec2 world;
    Color expected;
};

struct RenderDemoScene {
    static constexpr int _screenWidth = 540;
    static constexpr int _screenHeight = 960;
    static constexpr Color _clearColor{0.10f, 0.10f, 0.10f, 1};

    Camera* camera = nullptr;
    ParticleSystem* particles = nullptr;
    std::vector<PixelProbe> probes;

    // Builds the scene in the active scene (call after ResetEngineState).
    static RenderDemoScene Build();
    // The screen pixel (origin bottom left) of a world point.
    Vec2 ScreenPixel(Vec2 world) const;
    // Names of the probes whose colour in `picture` differs by more than `tolerance` per
    // channel, with the colour found, e.g. "line middle: got (0.1, 0.2, 0.3, 1)".
    std::vector<std::string> FailedProbes(const Texture& picture, float tolerance = 0.06f) const;
};

}  // namespace hl
