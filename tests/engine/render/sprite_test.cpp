// Loading sprites from the content folder: SVG sizes, raster density, caching, missing files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FrameHooks.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgSize.h"

using namespace hl;

// Loads sprites by address and checks their size, pivot, pixels and sharing. Sprite keeps its
// cache and raster scale in static state, so the fixture clears the cache around each test and
// puts the scale back to 1. Most size checks rest on one split: nominal size comes from the
// picture's declared canvas, while the texture's width also depends on the raster scale.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { Sprite::ClearCache(); }
    void TearDown() override {
        Sprite::SetRasterScale(1);
        Sprite::ClearCache();
    }
};

TEST_F(SpriteTest, MissingFileGivesAMagentaPlaceholderInsteadOfFailing) {
    SpritePtr s = Sprite::Load("art/pets/no_such_pet.svg");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsPlaceholder());
    EXPECT_EQ(s->address(), "art/pets/no_such_pet.svg");
    EXPECT_EQ(s->texture()->GetPixel(50, 50), Color(1, 0, 1, 1));
    EXPECT_EQ(s->worldSize(), Vec2(1, 1));
    // Comparing SpritePtr values compares the objects they point to, so this proves the same
    // sprite came back, not an equal one.
    EXPECT_EQ(Sprite::Load("art/pets/no_such_pet.svg"), s);  // cached: one error per address
}

TEST_F(SpriteTest, SvgSizeInWorldUnitsIgnoresTheRasterDensity) {
    SpritePtr normal = Sprite::Load("art/pets/dog_female_idle.svg");  // a 120 x 120 canvas
    ASSERT_FALSE(normal->IsPlaceholder());
    EXPECT_EQ(normal->pixelSize(), Vec2(120, 120));
    // One hundred pixels make a world unit, so 120 pixels are 1.2 units.
    EXPECT_EQ(normal->worldSize(), Vec2(1.2f, 1.2f));
    EXPECT_EQ(normal->texture()->width(), 120);
    EXPECT_EQ(normal->pivot(), Vec2(0.5f, 0.5f));

    // Load returns the cached sprite for a known address, so the cache is emptied to have the
    // second load build a new one at the new density.
    Sprite::ClearCache();
    Sprite::SetRasterScale(2);
    SpritePtr sharp = Sprite::Load("art/pets/dog_female_idle.svg");
    EXPECT_EQ(sharp->texture()->width(), 240);
    EXPECT_EQ(sharp->worldSize(), Vec2(1.2f, 1.2f));
    // Something opaque is drawn in the middle of the pet.
    EXPECT_GT(sharp->texture()->GetPixel(120, 120).a, 0.5f);
}

TEST_F(SpriteTest, PivotComesFromTheArtManifest) {
    SpritePtr finger = Sprite::Load("art/ui/finger.svg");
    ASSERT_FALSE(finger->IsPlaceholder());
    // Both values differ from 0.5, the centred pivot of the dog sprite, so a pivot that was not
    // applied would fail here.
    EXPECT_NEAR(finger->pivot().x, 0.38f, 1e-4f);
    EXPECT_NEAR(finger->pivot().y, 0.9385f, 1e-4f);
}

// Listed art takes its size from the manifest without opening the file: a manifest that drifted
// from its pictures would change every size in play.
TEST_F(SpriteTest, EveryListedSvgHasTheSizeItsFileDeclares) {
    const std::string art = Sprite::ContentDir() + "/art/";
    std::ifstream in(art + "manifest.json");
    // With exceptions turned off, a missing or malformed manifest gives a discarded value, which
    // the next line reports as a plain failure.
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object());
    int checked = 0;
    for (const auto& [group, entries] : manifest.at("groups").items()) {
        for (const auto& entry : entries) {
            const std::string path = entry.at("path");
            SCOPED_TRACE(path);
            std::ifstream file(art + path);
            std::stringstream text;
            text << file.rdbuf();
            float w = 0, h = 0;
            ASSERT_TRUE(SvgDeclaredSize(text.str(), w, h));
            // Manifest paths are relative to the art folder, while Load takes addresses relative
            // to the content folder, hence the prefix.
            SpritePtr s = Sprite::Load("art/" + path);
            ASSERT_FALSE(s->IsPlaceholder());
            EXPECT_EQ(s->pixelSize(), Vec2(w, h));
            // Declared sizes may be fractional but textures have whole pixels: a width of 32.5
            // would need 33.
            EXPECT_EQ(s->texture()->width(), static_cast<int>(std::lround(w)));
            EXPECT_EQ(s->texture()->height(), static_cast<int>(std::lround(h)));
            ++checked;
        }
    }
    // Without a minimum count, a manifest with empty groups would pass with nothing compared.
    EXPECT_GT(checked, 300);
}

TEST_F(SpriteTest, ReleaseUnusedDropsOnlySpritesNobodyHolds) {
    SpritePtr kept = Sprite::Load("art/pets/dog_female_idle.svg");
    // The returned pointer is dropped at once, which leaves the cache as the sole holder.
    Sprite::Load("art/pets/cat_male_stung.svg");
    EXPECT_EQ(Sprite::ReleaseUnused(), 1);
    EXPECT_TRUE(Sprite::IsCached("art/pets/dog_female_idle.svg"));
    EXPECT_FALSE(Sprite::IsCached("art/pets/cat_male_stung.svg"));
    EXPECT_EQ(Sprite::Load("art/pets/dog_female_idle.svg"), kept);
}

TEST_F(SpriteTest, SvgPixelsAreMadeOnlyWhenSomethingNeedsThem) {
    SpritePtr s = Sprite::Load("art/pets/dog_female_idle.svg");
    ASSERT_FALSE(s->IsPlaceholder());
    EXPECT_EQ(s->texture()->width(), 120);
    EXPECT_FALSE(s->texture()->HasPixels()) << "loading alone must not rasterise";
    EXPECT_GT(s->texture()->GetPixel(60, 60).a, 0.5f);
    EXPECT_TRUE(s->texture()->HasPixels());
}

TEST_F(SpriteTest, DrawSizesOnePixelApartShareOnePicture) {
    SpritePtr s = Sprite::Load("art/pets/dog_female_idle.svg");  // 120 x 120
    ASSERT_FALSE(s->IsPlaceholder());
    auto at = [&](float pixels) {
        float scale = pixels / 120.0f;
        return s->SourceFor(scale, scale).texture;
    };
    struct Case {
        float pixels;
        Texture* expected;
        const char* why;
    };
    Texture* natural = s->texture().get();
    // This size must be made before the cases run, because 181 and 179 are expected to reuse it.
    // The scale asked for is 180 / 120 = 1.5.
    Texture* big = at(180);
    ASSERT_NE(big, natural);
    EXPECT_EQ(big->width(), 180);
    const Case cases[] = {
        {120, natural, "its own size"},
        {121, natural, "one pixel over its own size"},
        {119, natural, "one pixel under"},
        {181, big, "one pixel over a size already made"},
        {179, big, "one pixel under it"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.pixels), c.expected) << c.why;
    // Asked for after the loop: once 182 exists, 181 would be one pixel from two pictures.
    Texture* other = at(182);
    EXPECT_NE(other, big) << "two pixels off is another picture";
    EXPECT_EQ(other->width(), 182);
    EXPECT_FALSE(s->HasRasterised()) << "choosing a size rasterises nothing";
}
