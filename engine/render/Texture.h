#pragma once
// A picture: CPU pixels (an SDL_Surface in `storageFormat`, the layout the window's frame uses, so
// copies to the screen need no conversion) plus the SDL_Texture made from them for the current
// renderer. The surface lets headless runs read pixels, lets masks sample alpha, and lets the
// native texture be rebuilt when the renderer changes. A texture that can make its pixels again
// (a deferred one) frees its surface once the renderer has its copy, unless something read the
// pixels directly (masks, hit tests, pixel reads keep them).
//
// While a frame is drawn its art is gathered (see RenderSystem): a deferred texture whose pixels
// are not made yet starts rasterising on a worker thread (RasterPool) and draws nothing, so every
// picture new to the frame rasterises in parallel; the frame is then drawn again, whole.
//
// Pictures whose every pixel is opaque (backgrounds, ground tiles) are found once, when their
// pixels are made, and drawn without blending. Native textures sample linearly, so art drawn a
// little larger or smaller than its pixels stays smooth.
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
#include "engine/render/RasterPool.h"

struct SDL_Surface;
struct SDL_Texture;

namespace hl {

class RenderTexture;

class Texture {
public:
    // The pixel layout of every texture's surface (and of the frame the screen is drawn into).
    static constexpr std::uint32_t storageFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888

    // Takes ownership of `surface` (converted to storageFormat if needed). Null for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A width x height texture whose pixels `decode` makes on first use. The decoder's surface is
    // fitted to the declared size if it differs; a decoder that fails leaves a transparent texture
    // and logs an error naming `what`.
    using Decoder = std::function<SDL_Surface*()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Decoder decode,
                                             std::string what);
    // A w x h texture filled with one colour (deferred: filled when first needed).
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
    // The pixels (decoded now if the texture is deferred); kept from then on.
    SDL_Surface* surface() const;
    // True once the pixels were made (always for textures that were not deferred), even if the
    // surface was freed since.
    bool HasPixels() const { return _wasDecoded; }
    // True while the CPU copy of the pixels is held.
    bool HoldsSurface() const { return _surface != nullptr; }
    // Bytes of CPU pixels all textures hold now (statistics, benchmarks).
    static long long heldSurfaceBytes();
    // Pictures made by deferred textures since start, their pixels, and the time spent making
    // them summed over all threads (statistics, benchmarks).
    struct RasterStats {
        long long pictures = 0;
        long long pixels = 0;
        double milliseconds = 0;
    };
    static RasterStats rasterStats();
    // Every pixel fully opaque (decodes the pixels if they were not made yet).
    bool IsOpaque() const;
    // Every pixel fully opaque but perhaps those of the outermost rows and columns: art
    // rasterised at a size whose shape differs a little from the picture's covers its last row
    // only partly. False until the pixels are made (never decodes).
    bool IsOpaqueInside() const { return _wasDecoded && _isOpaqueInside; }
    // The native texture for the current renderer (created on first use); null when headless.
    SDL_Texture* NativeTexture();

    // Starts making the pixels on a worker thread, if they are not made or being made yet.
    void RasteriseSoon();
    // True once the pixels are made, or made by a worker and waiting to be taken (taking them
    // then does not wait).
    bool IsRasterised() const;
    // Between these, NativeTexture() of a texture without pixels calls RasteriseSoon() and gives
    // null. EndGathering returns how many textures started rasterising since BeginGathering.
    static void BeginGathering();
    static int EndGathering();

    // Pixel at (x, y) with the origin at the BOTTOM LEFT, like screen coordinates.
    Color GetPixel(int x, int y) const;
    // Alpha 0..1 at normalised coordinates u, v (origin bottom left); 0 outside.
    float SampleAlpha(float u, float v) const;

    bool SavePNG(const std::string& path) const;
    std::vector<std::uint8_t> EncodePNG() const;

private:
    explicit Texture(SDL_Surface* surface);
    Texture(int width, int height, Decoder decode, std::string what);
    void Decode() const;
    void Adopt(SDL_Surface* surface) const;
    // The surface for reading pixels: made if needed and kept from then on.
    SDL_Surface* PixelsForReading() const;

    mutable SDL_Surface* _surface = nullptr;
    mutable RasterJobPtr _job;
    Decoder _decode;
    mutable bool _wasDecoded = false;
    mutable bool _keepsSurface = false;
    mutable bool _isOpaque = false;
    mutable bool _isOpaqueInside = false;
    std::string _what;
    SDL_Texture* _native = nullptr;
    unsigned _nativeGeneration = 0;
    int _width = 0, _height = 0;
};

}  // namespace hl
