#pragma once
// Drives the game without a window for tests and tools: boot a scene, advance frames or seconds,
// inject touches, find objects. Uses the same frame loop as the app.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace hl {

class HeadlessRunner {
public:
    struct Config {
        std::uint32_t seed = 1;
        std::string dataDir;  // empty: a fresh temporary folder
        int width = 540;
        int height = 960;
        bool render = false;  // a software renderer for screenshots
    };

    explicit HeadlessRunner(Config config);
    HeadlessRunner() : HeadlessRunner(Config{}) {}
    ~HeadlessRunner();

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }
    Application& app() { return *_app; }

    // Loads a scene by build index at once (as the app does at start-up).
    void Boot(int sceneIndex = 0);
    void AdvanceFrames(long frames);
    void AdvanceSeconds(double seconds);  // in frames of 1/60 s
    // Advances until the predicate holds or the frame limit is reached; true when it held.
    bool AdvanceUntil(const std::function<bool()>& predicate, long maxFrames);

    // Touches in screen pixels (origin bottom left).
    void TouchDown(Vec2 screen);
    void TouchMove(Vec2 screen);
    void TouchUp(Vec2 screen);

    GameObject* Find(const std::string& name) const;
    long frame() const;

    static constexpr std::int64_t kFingerId = 1;

private:
    std::unique_ptr<Application> _app;
    bool _ok = false;
    std::string _error;
    std::string _ownedDataDir;  // the temporary data folder this runner made, removed with it
};

}  // namespace hl
