#pragma once
// The app in a real window for tests: an environment variable set for a scope (the suite runs
// with the dummy video driver, which a real window must leave), and the app opened at a size.
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/FrameHooks.h"

namespace hl::test {

// Sets an environment variable for the life of the object (unset: nullopt), then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// The app in a real window (DISPLAY, e.g. Xvfb; SDL_VIDEODRIVER unset) of the given size, its data
// in `dataDir`, with the engine reset after start-up so that the test builds its own scene; empty
// (and `error` set) when it cannot start.
inline std::unique_ptr<Application> OpenAppWindow(const std::string& dataDir, int width, int height,
                                                  std::string& error) {
    AppOptions o;
    o.dataDir = dataDir;
    o.windowWidth = width;
    o.windowHeight = height;
    auto app = std::make_unique<Application>(o);
    if (!app->Init(&error)) return nullptr;
    ResetEngineState();
    return app;
}

}  // namespace hl::test
