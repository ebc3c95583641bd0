#pragma once
// Rasterising an SVG document at a pixel size, the way SDL2_image does (`IMG_LoadSizedSVG_RW`:
// the document scaled uniformly to fit width x height), but a large picture is cut into
// horizontal bands made in parallel on the raster pool: a full-screen background at 1080 x 1920
// costs ~100 ms on one thread. Each band is the same document with its root viewBox narrowed to
// the band's rows, so the pixels match a whole rasterisation. Safe on any thread.
#include <string>

struct SDL_Surface;

namespace hl {

// The pixels in Texture::storageFormat; null if the document cannot be read.
SDL_Surface* RasteriseSvg(const std::string& document, int width, int height);

// Pictures smaller than twice this many pixels are made whole, on one thread; larger ones in
// bands of at least this many.
constexpr int kSvgBandMinPixels = 256 * 1024;

// The same document with its root element showing only the rows [firstRow, firstRow + rows) of a
// rasterisation at `scale` pixels per unit of its declared size; empty if its root element has
// no size this can narrow.
std::string SvgBandDocument(const std::string& document, float scale, int firstRow, int rows);

}  // namespace hl
