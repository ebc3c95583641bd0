#pragma once
// An outlined caption baked into one picture. The glyphs' coverage (fill and outline) is kept on
// the CPU, two bytes a pixel; the picture is composed from it with the caption's colours and
// composed again only when those colours (fades included) change. Drawing it is one plain copy,
// where two tinted copies (outline, then fill) took SDL's slow modulating blitter.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace hl {

class OutlinedCaption {
public:
    // `fill` and `outline` are same-sized storage-format surfaces whose alpha is the coverage of
    // the fill's and the outline's glyphs. Neither is kept nor freed.
    OutlinedCaption(const SDL_Surface* fill, const SDL_Surface* outline);

    int width() const { return _width; }
    int height() const { return _height; }

    // The picture of the outline in `outlineColor` under the fill in `fillColor` (alphas
    // included), as the two drawn one over the other onto any background would show. Cached
    // until the colours change.
    const std::shared_ptr<Texture>& Picture(Color fillColor, Color outlineColor);

    // The composed pixels alone (storage format), for tests and for Picture.
    SDL_Surface* Compose(Color fillColor, Color outlineColor) const;

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _coverage;  // fill, outline; per pixel, row by row
    std::shared_ptr<Texture> _picture;
    Color _fillColor, _outlineColor;
};

}  // namespace hl
