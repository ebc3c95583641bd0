#include "engine/render/TextureLoader.h"

#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hl {

struct TextureHandle::State {
    std::string address;
    long requestedFrame = 0;
    AsyncStatus status = AsyncStatus::None;
    std::shared_ptr<Texture> result;
    std::string error;
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    bool released = false;
};

namespace {

std::vector<std::shared_ptr<TextureHandle::State>>& Pending() {
    static std::vector<std::shared_ptr<TextureHandle::State>> pending;
    return pending;
}

void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(FrameStage::FrameStart, [] { TextureLoader::ProcessRequests(); });
}

void Load(TextureHandle::State& s) {
    if (s.address.empty() || s.address.back() == '/') {
        s.error = "\"" + s.address + "\" names no picture";
    } else {
        std::filesystem::path path = ContentLoader::ResolvePath(s.address);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            s.error = s.address + ": file not found";
        } else if (SDL_Surface* surface = IMG_Load(path.string().c_str())) {
            s.result = Texture::FromSurface(surface);
            if (!s.result) s.error = s.address + ": cannot convert the picture";
        } else {
            s.error = s.address + ": " + IMG_GetError();
        }
    }
    s.status = s.result ? AsyncStatus::Succeeded : AsyncStatus::Failed;
}

}  // namespace

bool TextureHandle::isDone() const { return _state && _state->op->isDone(); }
AsyncStatus TextureHandle::status() const { return _state ? _state->status : AsyncStatus::None; }
std::shared_ptr<Texture> TextureHandle::result() const { return _state ? _state->result : nullptr; }
const std::string& TextureHandle::error() const {
    static const std::string none;
    return _state ? _state->error : none;
}
AsyncOperationPtr TextureHandle::operation() const { return _state ? _state->op : nullptr; }

void TextureHandle::Release() {
    if (!_state) return;
    _state->released = true;
    _state->result.reset();
    _state.reset();
}

TextureHandle TextureLoader::LoadAsync(const std::string& address) {
    EnsureHook();
    auto s = std::make_shared<TextureHandle::State>();
    s->address = address;
    s->requestedFrame = Time::frameCount();
    Pending().push_back(s);
    return TextureHandle(s);
}

void TextureLoader::ProcessRequests() {
    auto& pending = Pending();
    long frame = Time::frameCount();
    std::vector<std::shared_ptr<TextureHandle::State>> due, later;
    for (auto& s : pending) (s->requestedFrame < frame ? due : later).push_back(s);
    pending = later;
    for (auto& s : due) {
        if (s->released) continue;
        Load(*s);
        if (s->status == AsyncStatus::Failed) Log::Warning("picture: " + s->error);
        s->op->Complete();
    }
}

int TextureLoader::PendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace hl
