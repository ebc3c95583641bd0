/*
 * Wraps an Application in headless mode and steps it frame by frame under the caller's control.
 * The constructor does the start-up and does not throw when Init fails, so ok() must be checked
 * before anything else is called. Time passes only through the Advance methods, which all end in
 * Application::Frame.
 */
#include "engine/app/HeadlessRunner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace hl {

HeadlessRunner::HeadlessRunner(Config config) {
    AppOptions o;
    o.headless = true;
    o.renderHeadless = config.render;
    o.width = config.width;
    o.height = config.height;
    o.seed = config.seed;
    if (config.dataDir.empty()) {
        // A new, empty folder of our own every time (never one an earlier run left behind),
        // removed again when the runner goes.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hivelark-run-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place. The folder counts as owned, and is deleted later,
        // only if it was really created.
        if (::mkdtemp(pattern.data())) _ownedDataDir = pattern;
        config.dataDir = pattern;  // never the player's own profile, even if that failed
    }
    o.dataDir = config.dataDir;
    _app = std::make_unique<Application>(o);
    _ok = _app->Init(&_error);
}

HeadlessRunner::~HeadlessRunner() {
    // The application goes first, so it is gone before its data folder is deleted.
    _app.reset();
    if (!_ownedDataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_ownedDataDir, ignored);
    }
}

void HeadlessRunner::Boot(int sceneIndex) {
    SceneManager::LoadScene(sceneIndex);
    SceneManager::ApplyPendingLoad();
}

void HeadlessRunner::AdvanceFrames(long frames) {
    for (long i = 0; i < frames; ++i) _app->Frame();
}

void HeadlessRunner::AdvanceSeconds(double seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and runs 1.
    AdvanceFrames(static_cast<long>(seconds * 60.0 + 0.5));
}

bool HeadlessRunner::AdvanceUntil(const std::function<bool()>& predicate, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        _app->Frame();
    }
    // Checks once more, since the last frame may have made it true; with maxFrames 0 this is the
    // only check.
    return predicate();
}

void HeadlessRunner::TouchDown(Vec2 p) {
    Input::QueueDown(kFingerId, p);
}
void HeadlessRunner::TouchMove(Vec2 p) {
    Input::QueueMove(kFingerId, p);
}
void HeadlessRunner::TouchUp(Vec2 p) {
    Input::QueueUp(kFingerId, p);
}

GameObject* HeadlessRunner::Find(const std::string& name) const {
    return World::Get().FindByName(name);
}

long HeadlessRunner::frame() const {
    return _app->framesRun();
}

}  // namespace hl
