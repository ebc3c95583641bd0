/*
 * Queues picture requests and carries them out on the main loop at the start of a later frame.
 * LoadAsync puts a shared State in the pending list and gives the caller a handle to the same
 * State; ProcessRequests loads it, records the result or error, then completes the operation that
 * waiters hold. With no renderer, a PNG with a usable header gets a deferred texture instead of
 * being decoded.
 */
#include "engine/render/TextureLoader.h"


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ImageLibrary.h"

namespace hl {

// Shared by the pending list and every copy of the handle, so a result written here is seen
// through all of them.
struct TextureHandle::State {
    std::string address;
    long requestedFrame = 0;
    AsyncStatus status = AsyncStatus::None;
    std::shared_ptr<Texture> result;
    std::string error;
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    // Needed because the pending list keeps the State alive after the handle lets go; this flag is
    // how ProcessRequests learns to skip it.
    bool released = false;
};

namespace {

std::vector<std::shared_ptr<TextureHandle::State>>& Pending() {
    static std::vector<std::shared_ptr<TextureHandle::State>> pending;
    return pending;
}

void EnsureHook() {
    // The hook is added on the first request only; a second one would run ProcessRequests twice a
    // frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(FrameStage::FrameStart, [] { TextureLoader::ProcessRequests(); });
}

// The size a PNG file declares in its header (the IHDR chunk that must come first).
bool PngSize(const std::vector<unsigned char>& bytes, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return false;
    // PNG stores numbers with the highest byte first: 00 00 02 80 is 2 * 256 + 128 = 640.
    auto word = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
    };
    const std::uint32_t pw = word(16), ph = word(20);
    // Sides of zero or above 16384 are refused; Load then falls back to decoding the file at once.
    if (pw == 0 || ph == 0 || pw > 1u << 14 || ph > 1u << 14) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Without a renderer nothing is drawn: a PNG whose header gives its size is decoded only if its
// pixels are ever read (as SVG art is), so headless rounds never pay for hint pictures.
std::shared_ptr<Texture> DeferredPng(const std::filesystem::path& path, const std::string& address) {
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (!PngSize(*bytes, w, h)) return nullptr;
    // The decoder shares ownership of the file's bytes, so they stay alive while it reads them and
    // copying the decoder does not copy the file.
    auto decode = [bytes]() -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        return image::LoadRW(rw, 1);
    };
    return Texture::Deferred(w, h, std::move(decode), address);
}

void Load(TextureHandle::State& s) {
    if (s.address.empty() || s.address.back() == '/') {
        s.error = "\"" + s.address + "\" names no picture";
    } else {
        std::filesystem::path path = ContentLoader::ResolvePath(s.address);
        std::error_code ec;
        // The error_code form reports an unreadable path as false instead of throwing. In the
        // chain below, a null from DeferredPng is no error yet: the next branch tries the full
        // decode.
        if (!std::filesystem::is_regular_file(path, ec)) {
            s.error = s.address + ": file not found";
        } else if (!RenderContext::IsAvailable() && (s.result = DeferredPng(path, s.address))) {
            // its pixels are made when something reads them
        } else if (SDL_Surface* surface = image::Load(path.string().c_str())) {
            // FromSurface takes the surface over, even when it fails, so it must not be freed
            // here.
            s.result = Texture::FromSurface(surface);
            if (!s.result) s.error = s.address + ": cannot convert the picture";
        } else {
            s.error = s.address + ": " + SDL_GetError();
        }
    }
    s.status = s.result ? AsyncStatus::Succeeded : AsyncStatus::Failed;
}

}  // namespace

bool TextureHandle::isDone() const { return _state && _state->op->isDone(); }
AsyncStatus TextureHandle::status() const { return _state ? _state->status : AsyncStatus::None; }
std::shared_ptr<Texture> TextureHandle::result() const { return _state ? _state->result : nullptr; }
const std::string& TextureHandle::error() const {
    // Static because a reference is returned: an invalid handle still needs a string that outlives
    // the call.
    static const std::string none;
    return _state ? _state->error : none;
}
AsyncOperationPtr TextureHandle::operation() const { return _state ? _state->op : nullptr; }

void TextureHandle::Release() {
    if (!_state) return;
    _state->released = true;
    // Clears the result in the shared State, so other copies of this handle lose the picture too.
    // A caller that already took result() keeps its own hold.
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
    // Strictly earlier frames only: a request made in frame 10 runs in frame 11 at the soonest,
    // even if this is called again during frame 10.
    for (auto& s : pending) (s->requestedFrame < frame ? due : later).push_back(s);
    // The list is replaced before any loading, so a request added while an operation completes
    // lands in the new list and does not disturb the loop over due.
    pending = later;
    for (auto& s : due) {
        if (s->released) continue;
        Load(*s);
        if (s->status == AsyncStatus::Failed) Log::Warning("picture: " + s->error);
        // Completed last, and for failures as well, so whoever waits finds the status, result and
        // error already set.
        s->op->Complete();
    }
}

int TextureLoader::PendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace hl
