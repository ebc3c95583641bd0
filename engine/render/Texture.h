#pragma once
// A picture: CPU pixels (an RGBA SDL_Surface) plus the SDL_Texture made from them for the current
// renderer. Keeping the surface lets headless runs read pixels, lets masks sample alpha, and lets
// the native texture be rebuilt when the renderer changes.
//
// A texture may be deferred: its size is known at once, its pixels are produced by a decoder the
// first time anything needs them (a draw, a pixel read, a mask sample). Runs that never draw, such
// as headless rounds, never pay for rasterising art.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace hl {

class RenderTexture;

class Texture {
public:
    // Takes ownership of `surface` (converted to RGBA32 if needed). Null for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A width x height texture whose pixels `decode` makes on first use. The decoder's surface is
    // fitted to the declared size if it differs; a decoder that fails leaves a transparent texture
    // and logs an error naming `what`.
    using Decoder = std::function<SDL_Surface*()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Decoder decode,
                                             std::string what);
    // A w x h texture filled with one colour.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    // Reads the pixels of an off-screen target (rectangle (0, 0, w, h)). Null without a renderer.
    static std::shared_ptr<Texture> ReadPixels(RenderTexture& target);
    // Reads the pixels of the renderer's current target.
    static std::shared_ptr<Texture> ReadCurrentTarget();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // The pixels (decoded now if the texture is deferred).
    SDL_Surface* surface() const;
    // True once the pixels exist (always for textures that were not deferred).
    bool HasPixels() const { return _surface != nullptr; }
    // The native texture for the current renderer (created on first use); null when headless.
    SDL_Texture* NativeTexture();

    // Pixel at (x, y) with the origin at the BOTTOM LEFT, like screen coordinates.
    Color GetPixel(int x, int y) const;
    // Alpha 0..1 at normalised coordinates u, v (origin bottom left); 0 outside.
    float SampleAlpha(float u, float v) const;

    bool SavePNG(const std::string& path) const;
    std::vector<std::uint8_t> EncodePNG() const;

private:
    explicit Texture(SDL_Surface* rgbaSurface);
    Texture(int width, int height, Decoder decode, std::string what);
    void Decode() const;

    mutable SDL_Surface* _surface = nullptr;
    mutable Decoder _decode;
    std::string _what;
    SDL_Texture* _native = nullptr;
    unsigned _nativeGeneration = 0;
    int _width = 0, _height = 0;
};

}  // namespace hl
