#pragma once
// The one way the game opens an address in the browser or a store app (SDL_OpenURL). Only
// http, https and the store deep-link scheme amzn are opened; anything else is refused with a
// warning. With SDL's dummy video driver (headless runs) nothing is opened, only logged. Tests
// install a recorder that receives every address instead of opening it.
#include <functional>
#include <string>

namespace hl {

class UrlOpener {
public:
    using Recorder = std::function<void(const std::string& url)>;
    // True when the address was handed on (to the platform or the recorder).
    static bool Open(const std::string& url);
    static void SetRecorder(Recorder recorder);
};

}  // namespace hl
