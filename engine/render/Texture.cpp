/*
 * Makes a picture's pixels, keeps them for reading and copies them to the renderer for drawing.
 * Pixels enter through Adopt, at once for a finished surface or later through Decode, which takes
 * a worker's result or rasterises on the calling thread. NativeTexture uploads them and then frees
 * the CPU copy of a deferred picture whose pixels nobody has read directly; a later read runs the
 * decoder again. Much of this state is mutable because const reads may have to fill it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ImageLibrary.h"

namespace hl {

static_assert(Texture::storageFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {

// Consumes its argument: the old surface is freed even when the conversion fails, so callers must
// go on with the returned pointer only.
SDL_Surface* ToStorage(SDL_Surface* surface) {
    if (!surface || surface->format->format == Texture::storageFormat) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Texture::storageFormat, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// SDL clears new surfaces to zero, which in this format is fully transparent. Sizes below 1 become
// 1.
SDL_Surface* Blank(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                          Texture::storageFormat);
}

// Adopt adds to this and FreeHeld subtracts, so a surface that was adopted must be released
// through FreeHeld or the total drifts. A 100 x 50 picture with a pitch of 400 counts 20000 bytes.
std::atomic<long long> g_heldBytes{0};
long long BytesOf(const SDL_Surface* s) {
    return s ? static_cast<long long>(s->pitch) * s->h : 0;
}
void FreeHeld(SDL_Surface* s) {
    g_heldBytes -= BytesOf(s);
    SDL_FreeSurface(s);
}

std::atomic<long long> g_rasterPictures{0}, g_rasterPixels{0}, g_rasterMicroseconds{0};

// Plain variables, unlike the atomic counters above: gathering and NativeTexture calls belong on
// one thread.
bool g_isGathering = false;
int g_gathered = 0;

// The decoder's pixels in the storage format at width x height (fitted if the decoder made another
// size); null if it failed. Safe on any thread.
SDL_Surface* Rasterise(const Texture::Decoder& decode, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Surface* s = decode ? ToStorage(decode()) : nullptr;
    // Failed decodes are counted too, with the requested size rather than the decoded one. The
    // time covers decoding and conversion, not the fitting below.
    ++g_rasterPictures;
    g_rasterPixels += static_cast<long long>(width) * height;
    g_rasterMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
    if (!s || (s->w == width && s->h == height)) return s;
    // Keep the declared size: every sprite rectangle was made against it.
    SDL_Surface* fitted = Blank(width, height);
    // Without this the scaled copy would blend onto the transparent target and change the colours
    // of half-transparent pixels instead of copying them.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(s, nullptr, fitted, nullptr);
    SDL_FreeSurface(s);
    return fitted;
}

// Every pixel at least `border` pixels in from the edges is opaque.
bool AllOpaque(const SDL_Surface* s, int border = 0) {
    // Rows are found through the pitch, since a row may be padded beyond its pixels. When the
    // border leaves nothing to test, as in a 2 x 2 picture with border 1, the answer is true.
    for (int y = border; y < s->h - border; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          y * s->pitch);
        for (int x = border; x < s->w - border; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

// The surface must not be null, which FromSurface checks. No decoder is set, so NativeTexture
// never frees these pixels: they could not be made again.
Texture::Texture(SDL_Surface* surface) : _width(surface->w), _height(surface->h) {
    Adopt(surface);
}

Texture::Texture(int width, int height, Decoder decode, std::string what)
    : _decode(std::move(decode)), _what(std::move(what)), _width(width), _height(height) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Decoder decode,
                                           std::string what) {
    if (width <= 0 || height <= 0 || !decode) return nullptr;
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(decode), std::move(what)));
}

SDL_Surface* Texture::surface() const {
    return PixelsForReading();
}

SDL_Surface* Texture::PixelsForReading() const {
    // Set before decoding and never cleared, so a later upload does not free the surface a caller
    // may still point to. If an upload freed it earlier, the decoder runs a second time.
    _keepsSurface = true;
    if (!_surface) Decode();
    return _surface;
}

bool Texture::IsOpaque() const {
    // Tests _wasDecoded, not _surface: the answer outlives the freed pixels, and asking again must
    // not decode them again.
    if (!_wasDecoded) Decode();
    return _isOpaque;
}

void Texture::Decode() const {
    SDL_Surface* s = nullptr;
    if (_job) {
        s = RasterPool::Take(_job);
        // Cleared so that, once the surface has been freed, a later Decode or RasteriseSoon starts
        // afresh instead of using a job already taken.
        _job.reset();
    } else {
        s = Rasterise(_decode, _width, _height);
    }
    if (!s) {
        Log::Error("Picture could not be decoded: " + _what + " (" + SDL_GetError() + ")");
        s = Blank(_width, _height);
    }
    Adopt(s);
}

void Texture::RasteriseSoon() {
    if (_surface || _job || !_decode) return;
    // The job captures copies of the decoder and size, not this texture, so it can still run after
    // the texture is destroyed.
    _job = RasterPool::Submit(
        [decode = _decode, w = _width, h = _height] { return Rasterise(decode, w, h); });
}

bool Texture::IsRasterised() const {
    return _wasDecoded || !_decode || (_job && RasterPool::IsDone(_job));
}

void Texture::BeginGathering() {
    g_isGathering = true;
    g_gathered = 0;
}

int Texture::EndGathering() {
    g_isGathering = false;
    int started = g_gathered;
    g_gathered = 0;
    return started;
}

long long Texture::heldSurfaceBytes() {
    return g_heldBytes;
}

Texture::RasterStats Texture::rasterStats() {
    return {g_rasterPictures.load(), g_rasterPixels.load(), g_rasterMicroseconds.load() / 1000.0};
}

// Overwrites _surface without freeing it, so it must be called only while none is held; Decode's
// callers check that first.
void Texture::Adopt(SDL_Surface* s) const {
    g_heldBytes += BytesOf(s);
    _surface = s;
    _wasDecoded = true;
    _isOpaque = AllOpaque(s);
    // The second scan runs only when the first found a pixel that is not opaque.
    _isOpaqueInside = _isOpaque || AllOpaque(s, 1);
}

Texture::~Texture() {
    // A native texture of an earlier renderer died with that renderer.
    if (_native && _nativeGeneration == RenderContext::generation()) SDL_DestroyTexture(_native);
    RasterPool::Abandon(_job);
    if (_surface) FreeHeld(_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* converted = ToStorage(surface);
    if (!converted) return nullptr;
    return std::shared_ptr<Texture>(new Texture(converted));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    // Filled when first needed, like art: a headless run that never draws it makes no pixels.
    width = std::max(1, width);
    height = std::max(1, height);
    auto filled = [width, height, fill]() -> SDL_Surface* {
        SDL_Surface* s = Blank(width, height);
        if (!s) return nullptr;
        // Clamps first, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128, and 1.2 is
        // stored as 255.
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, byte(fill.r), byte(fill.g), byte(fill.b),
                                             byte(fill.a)));
        return s;
    };
    return Deferred(width, height, filled, "a filled picture");
}

std::shared_ptr<Texture> Texture::ReadCurrentTarget() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    int w = 0, h = 0;
    // A null render target means the window itself, whose size comes from the renderer's output.
    if (SDL_Texture* target = SDL_GetRenderTarget(r))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = Blank(w, h);
    if (!s) return nullptr;
    // Reading the whole target: the viewport must not clip or offset the rectangle.
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderSetViewport(r, nullptr);
    SDL_Rect all{0, 0, w, h};
    int rc = SDL_RenderReadPixels(r, &all, storageFormat, s->pixels, s->pitch);
    // Restored before the result is checked, so a failed read leaves the caller's viewport in
    // place too.
    SDL_RenderSetViewport(r, &viewport);
    if (rc != 0) {
        Log::Error(std::string("Reading pixels failed: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::ReadPixels(RenderTexture& target) {
    SDL_Renderer* r = RenderContext::renderer();
    SDL_Texture* native = target.NativeTarget();
    if (!r || !native) return nullptr;
    // ReadCurrentTarget reads whatever target is set, so this one is switched in and the caller's
    // put back afterwards, whether or not the read worked.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, native);
    auto result = ReadCurrentTarget();
    SDL_SetRenderTarget(r, previous);
    return result;
}

SDL_Texture* Texture::NativeTexture() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    // A texture made for an earlier renderer generation is not reused; the code below builds a new
    // one from the surface, decoding again if that was freed.
    if (_native && _nativeGeneration == RenderContext::generation()) return _native;
    if (!_surface && g_isGathering && _decode) {
        // Counts only jobs started here. Drawing the same picture twice during one gathering finds
        // _job set the second time and adds nothing.
        if (!_job) ++g_gathered;
        RasteriseSoon();
        return nullptr;
    }
    // Outside gathering the caller needs the picture now, so this takes the worker's result or
    // rasterises on this thread.
    if (!_surface) Decode();
    _native = SDL_CreateTextureFromSurface(r, _surface);
    _nativeGeneration = RenderContext::generation();
    if (_native) {
        SDL_SetTextureBlendMode(_native, _isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_native, SDL_ScaleModeLinear);
    }
    // The renderer holds the pixels now; a deferred picture can make them again if asked.
    if (_native && _decode && !_keepsSurface) {
        FreeHeld(_surface);
        _surface = nullptr;
    }
    return _native;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    SDL_Surface* s = PixelsForReading();
    // Surface rows run from the top while y runs from the bottom: in a picture 100 high, y = 0
    // reads row 99.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + (_height - 1 - y) * s->pitch;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

float Texture::SampleAlpha(float u, float v) const {
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
    int x = static_cast<int>(u * _width);
    int y = static_cast<int>((1 - v) * _height);
    // v = 0 gives exactly _height, one row too far, so it is pulled back: at height 100, row 100
    // becomes 99. v = 0.25 gives row 75.
    y = std::clamp(y, 0, _height - 1);
    SDL_Surface* s = PixelsForReading();
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                     y * s->pitch)[x];
    return static_cast<float>(p >> 24) / 255.0f;  // the storage format keeps alpha on top
}

bool Texture::SavePNG(const std::string& path) const {
    if (image::SavePng(surface(), path.c_str()) != 0) {
        Log::Error("Could not save " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::uint8_t> Texture::EncodePNG() const {
    std::vector<std::uint8_t> out;
    // SDL2 has no growable memory stream: encode into a buffer larger than any PNG of this
    // picture can be (raw pixels plus headroom for headers and incompressible blocks).
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(_width) * _height * 5 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!rw) return out;
    if (image::SavePngRW(surface(), rw, 0) == 0) {
        // The stream's position after writing is the length of the PNG, so it must be read before
        // the stream is closed. A failed encoding returns an empty vector.
        Sint64 size = SDL_RWtell(rw);
        if (size > 0) out.assign(buffer.begin(), buffer.begin() + size);
    }
    SDL_RWclose(rw);
    return out;
}

}  // namespace hl
