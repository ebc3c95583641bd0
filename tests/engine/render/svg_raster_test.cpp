// Large SVG pictures are rasterised in bands on the raster pool: the bands must join into the
// same pixels a whole rasterisation gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/ImageLibrary.h"
#include "engine/render/SvgRaster.h"
#include "engine/render/Texture.h"

using namespace hl;

namespace {

// A sky gradient, a sun, a hill and stripes whose edges fall on and around band boundaries. (Long
// slanted edges are left out: SDL2_image's rasteriser steps along an edge in fixed point, so a
// whole picture drifts by up to a pixel along a 1000-row edge where a band starts afresh.)
std::string Landscape(const std::string& rootSize) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootSize +
           ">\n<defs><linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
           "x2=\"0\" y2=\"1920\"><stop offset=\"0\" stop-color=\"#7fd0ff\"/><stop offset=\"1\" "
           "stop-color=\"#dff6ff\"/></linearGradient></defs>\n"
           "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"url(#sky)\"/>\n"
           "<circle cx=\"840\" cy=\"300\" r=\"150\" fill=\"#fff3a0\" opacity=\"0.5\"/>\n"
           "<ellipse cx=\"300\" cy=\"1500\" rx=\"500\" ry=\"300\" fill=\"#5cb85c\"/>\n"
           "<rect x=\"100\" y=\"479\" width=\"700\" height=\"3\" fill=\"#202020\"/>\n"
           "<rect x=\"0\" y=\"960\" width=\"1080\" height=\"480\" fill=\"#8a5a2b\" opacity=\"0.6\"/>\n"
           "<path d=\"M200 1700 L400 1650 L600 1760 Z\" fill=\"#204020\" stroke=\"#101010\" stroke-width=\"7\"/>\n</svg>\n";
}

SDL_Surface* Reference(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = image::LoadSizedSvgRW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, Texture::storageFormat, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Pixels whose channels differ by more than 2 / 255.
int PixelsOff(SDL_Surface* a, SDL_Surface* b) {
    int off = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const Uint8*>(a->pixels) + y * a->pitch;
        auto* rb = reinterpret_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ra[x + c] - rb[x + c]));
            if (worst > 2) ++off;
        }
    }
    return off;
}

}  // namespace

TEST(SvgRaster, BandsJoinIntoTheWholePicture) {
    struct Case {
        std::string root;
        int w, h;
        const char* what;
    };
    const Case cases[] = {
        {"width=\"1080\" height=\"1920\"", 720, 1280, "declared size only, two thirds"},
        {"width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\"", 1166, 2073, "viewBox, enlarged"},
        {"viewBox=\"0 0 1080 1920\"", 700, 1244, "viewBox only"},
        {"width=\"540px\" height=\"960px\" viewBox=\"0 0 1080 1920\"", 600, 1067, "viewBox scaled down"},
        {"width=\"1080\" height=\"1920\"", 900, 1400, "a box of another shape: fitted like a whole picture"},
    };
    for (const Case& c : cases) {
        std::string svg = Landscape(c.root);
        SDL_Surface* whole = Reference(svg, c.w, c.h);
        SDL_Surface* banded = RasteriseSvg(svg, c.w, c.h);
        ASSERT_TRUE(whole && banded) << c.what;
        ASSERT_EQ(banded->w, whole->w) << c.what;
        ASSERT_EQ(banded->h, whole->h) << c.what;
        EXPECT_EQ(banded->format->format, Texture::storageFormat) << c.what;
        EXPECT_LE(PixelsOff(banded, whole), banded->w * banded->h / 1000) << c.what;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(banded);
    }
}

TEST(SvgRaster, OnlyDocumentsABandCanNarrowAreBanded) {
    // A viewBox of another shape than the declared size is centred inside it: not narrowed.
    EXPECT_EQ(SvgBandDocument(Landscape("width=\"1080\" height=\"1080\" viewBox=\"0 0 1080 1920\""), 0.5f, 0, 100), "");
    EXPECT_EQ(SvgBandDocument("<svg><rect width=\"5\" height=\"5\"/></svg>", 1, 0, 2), "") << "no size";
    EXPECT_EQ(SvgBandDocument("not a picture", 1, 0, 2), "");
    std::string band = SvgBandDocument(Landscape("width=\"1080\" height=\"1920\""), 0.5f, 100, 50);
    EXPECT_NE(band.find("viewBox=\"0.00000 200.00000 1080.00000 100.00000\""), std::string::npos) << band;
    EXPECT_NE(band.find("height=\"100.00000\""), std::string::npos);
    EXPECT_NE(band.find("<rect x=\"100\" y=\"479\""), std::string::npos) << "only the root element changes";
    // Such a document is still made whole, at the size asked for.
    SDL_Surface* odd = RasteriseSvg(Landscape("width=\"1080\" height=\"1080\" viewBox=\"0 0 1080 1920\""), 1080, 1080);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->w, 1080);
    SDL_FreeSurface(odd);
    EXPECT_EQ(RasteriseSvg("not a picture", 800, 800), nullptr);
}
