#pragma once
// Background loading of a picture (PNG) by content address, finished on a later frame, through a
// handle that can be released:
//
//   TextureHandle h = TextureLoader::LoadAsync("hints/Spring_Level7.png");
//   co_await WaitFor(h.operation());
//   if (h.status() == AsyncStatus::Succeeded) show(h.result());
//   ...
//   h.Release();   // drops the loader's hold on the picture
#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/AsyncOperation.h"
#include "engine/render/Texture.h"

namespace hl {

class TextureHandle {
public:
    TextureHandle() = default;
    bool IsValid() const { return static_cast<bool>(_state); }
    bool isDone() const;
    AsyncStatus status() const;
    std::shared_ptr<Texture> result() const;  // null until it has loaded, or when it failed
    const std::string& error() const;
    AsyncOperationPtr operation() const;
    // Forgets the picture; a load still running is abandoned. The handle becomes invalid.
    void Release();

    struct State;
    explicit TextureHandle(std::shared_ptr<State> s) : _state(std::move(s)) {}

private:
    std::shared_ptr<State> _state;
};

class TextureLoader {
public:
    static TextureHandle LoadAsync(const std::string& address);
    // Runs the requests made in earlier frames (frame loop, FrameStart).
    static void ProcessRequests();
    static int PendingCount();
};

}  // namespace hl
