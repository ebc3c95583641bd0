/*
 * Rasterises an SVG document to a surface, cutting large pictures into horizontal bands that are
 * made in parallel and joined by copying rows. Each band is the same document with its root tag
 * rewritten to show only those rows. RasteriseSvg falls back to one whole pass when the picture is
 * small or its root tag cannot be read or split. A band that fails to rasterise gives null
 * instead. The caller owns the surface returned.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterPool.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

// The root element's opening tag: [start, end] of "<svg ... >" in the document.
bool FindRootTag(const std::string& text, std::size_t& start, std::size_t& end) {
    // The name must be followed by whitespace or '>', so a longer element name that merely begins
    // with "<svg" is passed over.
    start = text.find("<svg");
    while (start != std::string::npos && start + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>')
        start = text.find("<svg", start + 4);
    if (start == std::string::npos) return false;
    end = text.find('>', start);
    return end != std::string::npos;
}

struct RootSize {
    float width = 0, height = 0;  // declared size in pixels
    bool hasViewBox = false;
    float vx = 0, vy = 0, vw = 0, vh = 0;
};

// Only plain or px numbers match, so width="100%" falls back to the viewBox size, as does a tag
// with just one of the two. The leading whitespace in the patterns keeps stroke-width from being
// taken for width. Returns false unless both sizes are positive.
bool ReadRootSize(const std::string& tag, RootSize& out) {
    static const std::regex width(R"re(\swidth\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])re");
    static const std::regex height(R"re(\sheight\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])re");
    static const std::regex viewBox(
        R"re(\sviewBox\s*=\s*["']\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*["'])re");
    std::smatch mw, mh, vb;
    if (std::regex_search(tag, vb, viewBox)) {
        out.hasViewBox = true;
        out.vx = std::stof(vb[1].str());
        out.vy = std::stof(vb[2].str());
        out.vw = std::stof(vb[3].str());
        out.vh = std::stof(vb[4].str());
    }
    if (std::regex_search(tag, mw, width) && std::regex_search(tag, mh, height)) {
        out.width = std::stof(mw[1].str());
        out.height = std::stof(mh[1].str());
    } else if (out.hasViewBox) {
        out.width = out.vw;
        out.height = out.vh;
    }
    return out.width > 0 && out.height > 0;
}

SDL_Surface* Whole(const std::string& document, int width, int height) {
    // SDL reads the string's bytes in place without copying them, so the document must outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* s = image::LoadSizedSvgRW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

// Copies `rows` rows of a band's pixels into `out` from row `firstRow` on, converting them to the
// storage format.
void CopyBand(SDL_Surface* band, SDL_Surface* out, int firstRow, int rows) {
    // Clamping to the smaller of both surfaces keeps the copy in bounds if a band comes out with
    // another size than asked for.
    int w = std::min(band->w, out->w);
    rows = std::min({rows, band->h, out->h - firstRow});
    if (w <= 0 || rows <= 0) return;
    SDL_ConvertPixels(w, rows, band->format->format, band->pixels, band->pitch, out->format->format,
                      static_cast<Uint8*>(out->pixels) + static_cast<std::size_t>(firstRow) * out->pitch,
                      out->pitch);
}

// A whole rasterisation in the storage format.
SDL_Surface* WholeInStorageFormat(const std::string& document, int width, int height) {
    SDL_Surface* s = Whole(document, width, height);
    // A null result or one already in the right format is passed straight on. Otherwise the first
    // surface is freed even when the conversion fails and gives null.
    if (!s || s->format->format == Texture::storageFormat) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, Texture::storageFormat, 0);
    SDL_FreeSurface(s);
    return converted;
}

// The declared size as the band documents read it (only large pictures come here).
bool DeclaredSize(const std::string& document, float& width, float& height) {
    std::size_t start = 0, end = 0;
    RootSize size;
    if (!FindRootTag(document, start, end) || !ReadRootSize(document.substr(start, end + 1 - start), size))
        return false;
    width = size.width;
    height = size.height;
    return true;
}

}  // namespace

// Returns the document cut down to `rows` raster rows from `firstRow` at `scale`, or an empty
// string if it cannot be split, which RasteriseSvg takes as the sign to make it whole.
std::string SvgBandDocument(const std::string& document, float scale, int firstRow, int rows) {
    std::size_t start = 0, end = 0;
    if (!(scale > 0) || rows <= 0 || !FindRootTag(document, start, end)) return {};
    std::string tag = document.substr(start, end + 1 - start);
    RootSize size;
    if (!ReadRootSize(tag, size)) return {};
    if (!size.hasViewBox) {
        size.vw = size.width;
        size.vh = size.height;
    }
    // A viewBox of another shape than the declared size is aligned inside it: narrowing it would
    // move the picture, so such documents are only made whole.
    float sx = size.width / size.vw, sy = size.height / size.vh;
    // Size 200 x 100 with a 400 x 200 viewBox gives 0.5 twice and passes; a 100 x 100 viewBox
    // gives 2 and 1 and is refused.
    if (!(size.vw > 0) || !(size.vh > 0) || std::fabs(sx - sy) > 1e-4f * std::max(sx, sy)) return {};
    // With scale 4, sy 0.5 and vy 0, 50 rows from row 100 are 12.5 declared pixels high; the
    // viewBox starts at 50 and is 25 high. Dividing by sy turns declared pixels into viewBox
    // units.
    float unitsPerRow = 1.0f / scale;  // declared pixels per raster row
    float bandHeight = rows * unitsPerRow;
    float top = size.vy + firstRow * unitsPerRow / sy;
    static const std::regex sizeAttribute(R"re(\s(width|height|viewBox)\s*=\s*("[^"]*"|'[^']*'))re");
    // The old attributes must go, since XML forbids the same attribute twice in a tag. Others,
    // such as namespaces, stay because the body may need them.
    std::string rest = std::regex_replace(tag.substr(4), sizeAttribute, "");
    char attributes[256];
    std::snprintf(attributes, sizeof attributes, " width=\"%.5f\" height=\"%.5f\" viewBox=\"%.5f %.5f %.5f %.5f\"",
                  size.width, bandHeight, size.vx, top, size.vw, bandHeight / sy);
    return document.substr(0, start) + "<svg" + attributes + rest + document.substr(end + 1);
}

SDL_Surface* RasteriseSvg(const std::string& document, int width, int height) {
    float w = 0, h = 0;
    // Below two bands' worth of pixels there is nothing to split. The product is taken in 64 bits
    // so large sizes do not overflow an int.
    if (static_cast<long long>(width) * height < 2LL * kSvgBandMinPixels ||
        !DeclaredSize(document, w, h))
        return WholeInStorageFormat(document, width, height);
    // The size SDL2_image gives a whole rasterisation: the document scaled uniformly to fit.
    float scale = std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
    int fullWidth = static_cast<int>(std::ceil(w * scale));
    int fullHeight = static_cast<int>(std::ceil(h * scale));
    long long pixels = static_cast<long long>(fullWidth) * fullHeight;
    int bands = static_cast<int>(std::clamp<long long>(pixels / kSvgBandMinPixels, 1,
                                                       RasterPool::_constMaxWorkers));
    // Rounds up so the bands reach the last row: 500 rows in 3 bands gives 167, 167 and 166. Both
    // places that work out a band's rows must agree on this.
    int rowsPerBand = (fullHeight + bands - 1) / std::max(bands, 1);
    std::vector<std::string> documents;
    for (int first = 0; first < fullHeight; first += rowsPerBand) {
        documents.push_back(SvgBandDocument(document, scale, first, std::min(rowsPerBand, fullHeight - first)));
        if (documents.back().empty()) return WholeInStorageFormat(document, width, height);
    }
    if (documents.size() < 2) return WholeInStorageFormat(document, width, height);

    // Bands after the first go to the pool; this thread makes the first and then takes the
    // others (making any that no worker has begun).
    std::vector<RasterJobPtr> jobs;
    for (std::size_t i = 1; i < documents.size(); ++i) {
        int rows = std::min(rowsPerBand, fullHeight - static_cast<int>(i) * rowsPerBand);
        // The job takes the text with it, because the worker reads it in place and may run at any
        // time until the band is taken.
        jobs.push_back(RasterPool::SubmitFirst([doc = std::move(documents[i]), fullWidth, rows] {
            return Whole(doc, fullWidth, rows);
        }));
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, fullWidth, fullHeight, 32, Texture::storageFormat);
    SDL_Surface* first = Whole(documents[0], fullWidth, std::min(rowsPerBand, fullHeight));
    bool isWhole = out && first;
    if (isWhole) CopyBand(first, out, 0, rowsPerBand);
    if (first) SDL_FreeSurface(first);
    // Every job is taken even after a failure, as each band's surface has to be freed here.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SDL_Surface* band = RasterPool::Take(jobs[i]);
        // Job 0 holds the second band, hence i + 1: with 167 rows per band it starts at row 167.
        if (band && isWhole) CopyBand(band, out, static_cast<int>(i + 1) * rowsPerBand, rowsPerBand);
        isWhole = isWhole && band;
        if (band) SDL_FreeSurface(band);
    }
    // One missing band discards the whole picture, so no caller gets a surface with a gap in it.
    if (!isWhole) {
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace hl
