#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"

namespace hl {

namespace {

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

SDL_Surface* BlankRgba(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                          SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

Texture::Texture(SDL_Surface* rgba) : _surface(rgba), _width(rgba->w), _height(rgba->h) {}

Texture::Texture(int width, int height, Decoder decode, std::string what)
    : _decode(std::move(decode)), _what(std::move(what)), _width(width), _height(height) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Decoder decode,
                                           std::string what) {
    if (width <= 0 || height <= 0 || !decode) return nullptr;
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(decode), std::move(what)));
}

SDL_Surface* Texture::surface() const {
    if (!_surface) Decode();
    return _surface;
}

void Texture::Decode() const {
    Decoder decode = std::move(_decode);
    _decode = nullptr;
    SDL_Surface* s = decode ? ToRgba(decode()) : nullptr;
    if (!s) {
        Log::Error("Picture could not be decoded: " + _what + " (" + SDL_GetError() + ")");
        s = BlankRgba(_width, _height);
    } else if (s->w != _width || s->h != _height) {
        // Keep the declared size: every sprite rectangle was made against it.
        SDL_Surface* fitted = BlankRgba(_width, _height);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, fitted, nullptr);
        SDL_FreeSurface(s);
        s = fitted;
    }
    _surface = s;
}

Texture::~Texture() {
    // A native texture of an earlier renderer died with that renderer.
    if (_native && _nativeGeneration == RenderContext::generation()) SDL_DestroyTexture(_native);
    if (_surface) SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) return nullptr;
    return std::shared_ptr<Texture>(new Texture(rgba));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    SDL_Surface* s = BlankRgba(width, height);
    if (!s) return nullptr;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, byte(fill.r), byte(fill.g), byte(fill.b), byte(fill.a)));
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::ReadCurrentTarget() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(r))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Reading the whole target: the viewport must not clip or offset the rectangle.
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderSetViewport(r, nullptr);
    SDL_Rect all{0, 0, w, h};
    int rc = SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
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
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, native);
    auto result = ReadCurrentTarget();
    SDL_SetRenderTarget(r, previous);
    return result;
}

SDL_Texture* Texture::NativeTexture() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    if (_native && _nativeGeneration == RenderContext::generation()) return _native;
    _native = SDL_CreateTextureFromSurface(r, surface());
    _nativeGeneration = RenderContext::generation();
    if (_native) SDL_SetTextureBlendMode(_native, SDL_BLENDMODE_BLEND);
    return _native;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    surface();
    const Uint8* row =
        static_cast<const Uint8*>(_surface->pixels) + (_height - 1 - y) * _surface->pitch;
    const Uint8* p = row + x * 4;  // RGBA32 is byte order R, G, B, A
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Texture::SampleAlpha(float u, float v) const {
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
    int x = static_cast<int>(u * _width);
    int y = static_cast<int>((1 - v) * _height);
    y = std::clamp(y, 0, _height - 1);
    surface();
    const Uint8* p = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return p[3] / 255.0f;
}

bool Texture::SavePNG(const std::string& path) const {
    if (IMG_SavePNG(surface(), path.c_str()) != 0) {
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
    if (IMG_SavePNG_RW(surface(), rw, 0) == 0) {
        Sint64 size = SDL_RWtell(rw);
        if (size > 0) out.assign(buffer.begin(), buffer.begin() + size);
    }
    SDL_RWclose(rw);
    return out;
}

}  // namespace hl
