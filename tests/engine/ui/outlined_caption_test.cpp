// An outlined caption baked into one picture looks as its outline and fill drawn one over the
// other did: both ways are drawn onto the same background by SDL's software renderer and their
// pixels compared. The picture is composed again for new colours, and reused otherwise.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestScreen.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/OutlinedCaption.h"

namespace hl {
namespace {

constexpr int _constW = 360, _constH = 120, _constOutline = 4;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The white coverage of `text` in `font`, placed as the caption places it.
SDL_Surface* Mask(TTF_Font* font, const char* text, int offset) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, _constW, _constH, 32, Texture::storageFormat);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    SDL_Surface* s = Ttf().RenderUTF8_Blended(font, text, {255, 255, 255, 255});
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{offset, offset, s->w, s->h};
    SDL_BlitSurface(s, nullptr, out, &dst);
    SDL_FreeSurface(s);
    return out;
}

class OutlinedCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr) << screen.failure();
        TTF_Font* font = FontCache::Get(FontStyle::Bold, 64);
        TTF_Font* outlineFont = FontCache::Get(FontStyle::Bold, 64, _constOutline);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(outlineFont, nullptr);
        fill = Mask(font, "Level 12", _constOutline);
        outline = Mask(outlineFont, "Level 12", 0);
    }
    void TearDown() override {
        SDL_FreeSurface(fill);
        SDL_FreeSurface(outline);
        FontCache::Clear();
    }
    // A background that is not one colour: a gradient with a band across it.
    void DrawBackground() {
        for (int x = 0; x < _constW; ++x) {
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x * 255 / _constW), 90,
                                   static_cast<Uint8>(255 - x * 255 / _constW), 255);
            SDL_RenderDrawLine(renderer, x, 0, x, _constH);
        }
        SDL_SetRenderDrawColor(renderer, 250, 250, 240, 255);
        SDL_Rect band{0, 50, _constW, 20};
        SDL_RenderFillRect(renderer, &band);
    }
    void Copy(SDL_Texture* t, SDL_Color tint) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
    }
    std::vector<std::uint32_t> Pixels() { return screen.Pixels(); }
    // The two tinted copies: outline, then fill.
    std::vector<std::uint32_t> DrawnTwice(Color fillColor, Color outlineColor) {
        DrawBackground();
        SDL_Texture* o = SDL_CreateTextureFromSurface(renderer, outline);
        SDL_Texture* f = SDL_CreateTextureFromSurface(renderer, fill);
        Copy(o, ToSdl(outlineColor));
        Copy(f, ToSdl(fillColor));
        SDL_DestroyTexture(o);
        SDL_DestroyTexture(f);
        return Pixels();
    }
    std::vector<std::uint32_t> DrawnBaked(OutlinedCaption& caption, Color fillColor, Color outlineColor) {
        DrawBackground();
        const auto& picture = caption.Picture(fillColor, outlineColor);
        Copy(picture->NativeTexture(), {255, 255, 255, 255});
        return Pixels();
    }

    test::TestScreen screen{_constW, _constH};
    SDL_Renderer* renderer = screen.renderer();
    SDL_Surface* fill = nullptr;
    SDL_Surface* outline = nullptr;
};

// The largest difference of one colour channel between the two pictures, and how many pixels
// the caption changed at all (so an empty picture cannot pass).
struct Comparison {
    int worst = 0, drawn = 0;
};
Comparison Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                   const std::vector<std::uint32_t>& background) {
    Comparison c;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != background[i]) ++c.drawn;
        for (int shift : {0, 8, 16}) {
            int d = std::abs(static_cast<int>(a[i] >> shift & 255) - static_cast<int>(b[i] >> shift & 255));
            c.worst = std::max(c.worst, d);
        }
    }
    return c;
}

TEST_F(OutlinedCaptionTest, TheBakedPictureLooksAsTheOutlineAndFillDrawnOneOverTheOther) {
    DrawBackground();
    const auto background = Pixels();
    struct Case {
        const char* what;
        Color fill, outline;
    } cases[] = {
        {"white on black", Color::White(), Color::Black()},
        {"gold on brown", {1, 0.85f, 0.3f, 1}, {0.3f, 0.15f, 0.05f, 1}},
        {"translucent outline", {0.2f, 0.9f, 0.4f, 1}, {0, 0, 0, 0.5f}},
        {"half-tinted fill", {0.6f, 0.6f, 0.6f, 0.5f}, {0.1f, 0.1f, 0.4f, 1}},
        {"faded caption: the outline shows through the fill", {1, 1, 1, 0.45f}, {0, 0, 0, 0.45f}},
    };
    OutlinedCaption caption(fill, outline);
    for (const Case& c : cases) {
        auto twice = DrawnTwice(c.fill, c.outline);
        auto baked = DrawnBaked(caption, c.fill, c.outline);
        Comparison r = Compare(twice, baked, background);
        EXPECT_LE(r.worst, 3) << c.what;
        EXPECT_GT(r.drawn, 2000) << c.what;
    }
}

TEST_F(OutlinedCaptionTest, ThePictureIsComposedAgainOnlyForNewColours) {
    OutlinedCaption caption(fill, outline);
    const Texture* first = caption.Picture(Color::White(), Color::Black()).get();
    EXPECT_EQ(caption.Picture(Color::White(), Color::Black()).get(), first);
    auto before = DrawnBaked(caption, Color::White(), Color::Black());
    auto after = DrawnBaked(caption, Color::White(), {0.8f, 0.1f, 0.1f, 1});
    EXPECT_NE(before, after) << "a new outline colour left the old picture";
    EXPECT_EQ(caption.width(), _constW);
    EXPECT_EQ(caption.height(), _constH);
}

}  // namespace
}  // namespace hl
