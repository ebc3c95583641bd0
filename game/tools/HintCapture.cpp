/*
 * Checks the theme, level and stored solution first, then boots the game in a headless runner with
 * its own data folder and replays the solution's stroke. The screenshot tool takes the picture
 * while the round is in progress, and the file is copied to the output folder and loaded as a
 * texture. Each step runs only if the one before it succeeded, and the first failure is told in
 * the result's error text. The temporary folder is removed after the runner has gone.
 */
#include "game/tools/HintCapture.h"

#include <stdlib.h>
#include <unistd.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/core/GameThemeLevels.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/LevelSolution.h"
#include "game/tools/ScreenshotCapturer.h"
#include "game/tools/ScriptedRound.h"
#include "game/tools/ShippedLevels.h"
#include "engine/render/ImageLibrary.h"

namespace hl {
namespace {

// Both are upper limits in frames for AdvanceUntil, whose conditions normally end the wait sooner.
constexpr long kStartFrames = 60;     // for the line to be released and play to begin
constexpr long kCaptureFrames = 600;  // the capture waits one second of game time

}  // namespace

std::filesystem::path HintCapture::DefaultOutDir() { return ContentLoader::ContentDir() / "hints"; }

HintCaptureResult HintCapture::CaptureLevel(int testingTheme, int levelNumber, const std::filesystem::path& outDir) {
    HintCaptureResult out;
    std::vector<std::string> themes;
    if (!ShippedLevels::TestingThemes(themes, &out.error)) return out;
    // Tested while still signed, because a negative index cast to size_t would become a huge one.
    // With five themes, 0 to 4 pass and 5 is refused.
    if (testingTheme < 0 || testingTheme >= static_cast<int>(themes.size())) {
        out.error = "no testing theme " + std::to_string(testingTheme);
        return out;
    }
    GameThemeLevelsPtr list = GameThemeLevels::Load(themes[static_cast<std::size_t>(testingTheme)], &out.error);
    if (!list) return out;
    if (levelNumber < 1 || levelNumber > list->LevelCount()) {
        out.error = themes[static_cast<std::size_t>(testingTheme)] + " has no level " + std::to_string(levelNumber);
        return out;
    }
    // Level numbers start at 1 and the list at 0, so level 1 reads entry 0.
    out.level = ShippedLevels::NameOf(list->arrayOfAssetLevels[static_cast<std::size_t>(levelNumber - 1)]);
    LevelSolution solution;
    if (!LevelSolution::Load(out.level, solution, &out.error)) return out;
    std::vector<Vec2> stroke;
    // Parsed before the temporary folder exists, so the early returns up to here leave nothing to
    // clean up.
    if (!ScriptedRound::ParseStroke(solution.stroke, stroke, &out.error)) return out;

    // A new data folder of the capture's own (mkdtemp), so no stored progress leaks into it.
    std::string dataDir = (std::filesystem::temp_directory_path() / "hivelark-capture-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own
    // writable buffer.
    if (!::mkdtemp(dataDir.data())) dataDir.clear();  // the runner then makes one of its own
    {
        RegisterGameScenes();
        HeadlessRunner::Config config;
        // front() needs at least one stored seed.
        config.seed = solution.seeds.front();
        config.dataDir = dataDir;
        config.render = true;
        // Declared inside this block so that it is destroyed before its data folder is deleted
        // below.
        HeadlessRunner runner(config);
        if (!runner.ok()) {
            out.error = runner.error();
        } else {
            runner.Boot(kBootSceneIndex);
            runner.AdvanceFrames(1);
            // The level is reached through the testing theme, so the picture gets its name.
            out.error = ScriptedRound::EnterLevel(runner.app(), solution.mode, levelNumber, list);
            if (out.error.empty()) {
                for (Vec2 p : stroke) out.strokeOnScreen.push_back(ScriptedRound::WorldToScreen(p));
                ScriptedRound::DrawStroke(runner.app(), stroke);
                runner.AdvanceUntil(
                    [] {
                        GameManager* gm = GameManager::Instance();
                        return gm && gm->GameState() == GameState::Running;
                    },
                    kStartFrames);
                ScreenshotCapturer* capturer = FindObjectOfType<ScreenshotCapturer>();
                if (!capturer) {
                    out.error = "the game scene has no screenshot tool";
                } else {
                    capturer->TakeAScreenshot();
                    // The capture spans several frames, so the game has to be advanced until the
                    // tool reports that it has finished; an empty path afterwards means no file
                    // came of it.
                    runner.AdvanceUntil([&] { return !capturer->IsCapturing(); }, kCaptureFrames);
                    if (capturer->lastPicturePath().empty()) {
                        out.error = "no picture was written (is " + out.level + " in a testing theme?)";
                    } else {
                        std::filesystem::path written = capturer->lastPicturePath();
                        std::error_code ec;
                        // This error code is overwritten by the copy, so a folder that could not
                        // be made shows up as a failed copy. A folder that already exists is no
                        // error.
                        std::filesystem::create_directories(outDir, ec);
                        out.picture = outDir / written.filename();
                        // Overwriting lets a level be captured again under the same file name.
                        std::filesystem::copy_file(written, out.picture,
                                                   std::filesystem::copy_options::overwrite_existing, ec);
                        if (ec) out.error = "cannot copy the picture to " + out.picture.string() + ": " + ec.message();
                        out.image = Texture::FromSurface(image::Load(out.picture.string().c_str()));
                    }
                }
            }
        }
    }
    std::error_code ignored;
    // The error_code form does not throw, so a failed clean-up leaves the result as it is. An
    // empty dataDir removes nothing.
    std::filesystem::remove_all(dataDir, ignored);
    return out;
}

}  // namespace hl
