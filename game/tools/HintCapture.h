#pragma once
// Makes a level's hint picture without an author at the controls: plays the level of a testing
// theme headless with a software renderer, draws its stored solution through real touches,
// presses the screenshot tool's button and copies the picture it wrote into a folder
// (content/hints/ by default, where the hint loader reads the pictures).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hl {

struct HintCaptureResult {
    std::string error;            // empty on success
    std::string level;            // the level's name
    std::filesystem::path picture;  // the copy in the output folder
    std::shared_ptr<Texture> image;
    std::vector<Vec2> strokeOnScreen;  // the solution's points in screen pixels (origin bottom left)
};

class HintCapture {
public:
    // Testing themes by their index in the game manager: 0 Spring, 1 Autumn, 2 Winter,
    // 3 Castle, 4 Couple. levelNumber is 1-based in the theme's list.
    static HintCaptureResult CaptureLevel(int testingTheme, int levelNumber, const std::filesystem::path& outDir);
    static std::filesystem::path DefaultOutDir();
};

}  // namespace hl
