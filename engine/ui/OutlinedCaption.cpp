/*
 * Turns two glyph coverage masks into one coloured picture. The constructor copies the alpha of
 * both surfaces into an interleaved buffer, Compose blends fill over outline from that buffer into
 * a new surface, and Picture wraps the result in a texture that it keeps until a colour differs. A
 * colour change therefore needs no glyph rendering, only another pass over the buffer.
 */
#include "engine/ui/OutlinedCaption.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hl {
namespace {
std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before it is
    // read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return static_cast<std::uint8_t>(p >> 24);  // ARGB8888
}
std::uint32_t Byte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

OutlinedCaption::OutlinedCaption(const SDL_Surface* fill, const SDL_Surface* outline) {
    // On missing or differently sized surfaces the size stays 0 x 0, which makes Compose return
    // null.
    if (!fill || !outline || fill->w != outline->w || fill->h != outline->h) return;
    _width = fill->w;
    _height = fill->h;
    _coverage.resize(static_cast<std::size_t>(_width) * _height * 2);
    SDL_LockSurface(const_cast<SDL_Surface*>(fill));
    SDL_LockSurface(const_cast<SDL_Surface*>(outline));
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            _coverage[i++] = AlphaAt(fill, x, y);
            _coverage[i++] = AlphaAt(outline, x, y);
        }
    SDL_UnlockSurface(const_cast<SDL_Surface*>(outline));
    SDL_UnlockSurface(const_cast<SDL_Surface*>(fill));
}

SDL_Surface* OutlinedCaption::Compose(Color fillColor, Color outlineColor) const {
    if (_width <= 0 || _height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, Texture::storageFormat);
    if (!s) return nullptr;
    // A pixel depends only on its two coverages: each pair met is worked out once (a fading
    // caption composes every frame, and most of its pixels share a few pairs).
    std::vector<std::uint32_t> composed(1u << 16);
    // A separate flag is needed because every 32-bit value, 0 included, could be a composed pixel.
    std::vector<std::uint8_t> isComposed(1u << 16, 0);
    // The outline counts only where the fill lets it through. With both coverages 255, a white
    // fill at alpha 0.5 over an opaque black outline gives fa 0.5, oa 0.5 and a 1, so each channel
    // is 0.5, stored as 128.
    auto pixel = [&](std::uint8_t fillCoverage, std::uint8_t outlineCoverage) {
        // The fill over the outline, "over" in straight alpha.
        float fa = fillCoverage / 255.0f * fillColor.a;
        float oa = outlineCoverage / 255.0f * outlineColor.a * (1 - fa);
        float a = fa + oa;
        // Nothing covers this pixel; returning here also avoids dividing by zero in mix.
        if (a <= 0) return 0x00FFFFFFu;
        auto mix = [&](float f, float o) { return Byte((f * fa + o * oa) / a); };
        return Byte(a) << 24 | mix(fillColor.r, outlineColor.r) << 16 | mix(fillColor.g, outlineColor.g) << 8 |
               mix(fillColor.b, outlineColor.b);
    };
    SDL_LockSurface(s);
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < _width; ++x, i += 2) {
            // Fill in the high byte, outline in the low one: coverages 2 and 3 give index 515. The
            // index stays below 65536, the size of both tables.
            const std::size_t pair = static_cast<std::size_t>(_coverage[i]) << 8 | _coverage[i + 1];
            if (!isComposed[pair]) {
                composed[pair] = pixel(_coverage[i], _coverage[i + 1]);
                isComposed[pair] = 1;
            }
            row[x] = composed[pair];
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

const std::shared_ptr<Texture>& OutlinedCaption::Picture(Color fillColor, Color outlineColor) {
    // Colours are compared exactly, so each step of a fade composes a new picture.
    if (!_picture || !(fillColor == _fillColor) || !(outlineColor == _outlineColor)) {
        _picture = Texture::FromSurface(Compose(fillColor, outlineColor));
        _fillColor = fillColor;
        _outlineColor = outlineColor;
    }
    return _picture;
}

}  // namespace hl
