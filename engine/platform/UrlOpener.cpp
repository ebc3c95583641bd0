/*
 * Checks an address's scheme, then hands it to the installed recorder, logs it when SDL has no
 * real display, or passes it to the platform. The scheme check comes first, so a recorder never
 * receives a refused address.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/Log.h"

namespace hl {
namespace {
UrlOpener::Recorder& CurrentRecorder() {
    static UrlOpener::Recorder recorder;
    return recorder;
}

bool IsOpenableScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "amzn://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenableScheme(url)) {
        Log::Warning("open address: refused \"" + url + "\" (not http, https or amzn)");
        return false;
    }
    if (CurrentRecorder()) {
        CurrentRecorder()(url);
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null while no video driver is initialised; strcmp must not see that.
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        Log::Info("open address (not opened without a display): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("open address: " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetRecorder(Recorder recorder) {
    CurrentRecorder() = std::move(recorder);
}

}  // namespace hl
