// Pictures loaded by address without a renderer (headless rounds): known at once by their size,
// decoded only when their pixels are read, and the same pixels as a picture decoded at once.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ContentLoader.h"
#include "engine/render/TextureLoader.h"

namespace hl {
namespace {

TextureHandle LoadNow(HeadlessRunner& runner, const std::string& address) {
    TextureHandle h = TextureLoader::LoadAsync(address);
    runner.AdvanceFrames(2);
    return h;
}

TEST(TextureLoaderTest, WithoutARendererAPictureIsDecodedOnlyWhenItsPixelsAreRead) {
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    const std::string address = "hints/Spring_Level1.png";
    TextureHandle h = LoadNow(runner, address);
    ASSERT_EQ(h.status(), AsyncStatus::Succeeded) << h.error();
    std::shared_ptr<Texture> t = h.result();
    EXPECT_FALSE(t->HasPixels());

    SDL_Surface* now = IMG_Load(ContentLoader::ResolvePath(address).string().c_str());
    ASSERT_NE(now, nullptr);
    std::shared_ptr<Texture> decoded = Texture::FromSurface(now);
    ASSERT_EQ(t->width(), decoded->width());
    ASSERT_EQ(t->height(), decoded->height());
    for (int y = 0; y < t->height(); y += 7)
        for (int x = 0; x < t->width(); x += 5) ASSERT_EQ(t->GetPixel(x, y), decoded->GetPixel(x, y));
    EXPECT_TRUE(t->HasPixels());
}

TEST(TextureLoaderTest, AFileThatIsNotAPictureStillFailsWithoutARenderer) {
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    TextureHandle h = LoadNow(runner, "scenes/boot.json");
    EXPECT_EQ(h.status(), AsyncStatus::Failed);
    EXPECT_EQ(h.result(), nullptr);
}

}  // namespace
}  // namespace hl
