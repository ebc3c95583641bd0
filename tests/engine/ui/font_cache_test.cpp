// Fonts come from the content folder; only the sizes used last stay open; a missing font is an
// error in the log, never a crash.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/FontCache.h"

namespace hl {
namespace {
namespace fs = std::filesystem;

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCache::Clear();
        Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        FontCache::Clear();
        unsetenv("HIVELARK_CONTENT_DIR");
        if (!folder.empty()) fs::remove_all(folder);
    }
    std::vector<std::string> errors;
    fs::path folder;
};

TEST_F(FontCacheTest, TheFontsAreContentAndOnlyTheSizesUsedLastStayOpen) {
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        const fs::path path = FontCache::PathOf(style);
        EXPECT_EQ(path.parent_path(), Settings::ContentDir() / "fonts");
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }
    EXPECT_TRUE(fs::is_regular_file(Settings::ContentDir() / "fonts" / "LICENSE"));

    // Twenty sizes in turn, size 10 used again every time: at most kCapacity stay open, 10 among
    // them, and the sizes used longest ago are closed.
    ASSERT_NE(FontCache::Get(FontStyle::Normal, 10), nullptr);
    for (int size = 11; size <= 30; ++size) {
        ASSERT_NE(FontCache::Get(FontStyle::Bold, size, size % 2), nullptr) << size;
        ASSERT_NE(FontCache::Get(FontStyle::Normal, 10), nullptr);
        EXPECT_LE(FontCache::OpenCount(), FontCache::kCapacity);
    }
    EXPECT_EQ(FontCache::OpenCount(), FontCache::kCapacity);
    EXPECT_TRUE(FontCache::IsOpen(FontStyle::Normal, 10));
    EXPECT_TRUE(FontCache::IsOpen(FontStyle::Bold, 30, 0));
    EXPECT_FALSE(FontCache::IsOpen(FontStyle::Bold, 11, 1));
    EXPECT_FALSE(FontCache::IsOpen(FontStyle::Bold, 23, 1));
    // A font handed out still measures text (the rasteriser uses it at once).
    TTF_Font* font = FontCache::Get(FontStyle::Bold, 24);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "Coming soon", &w, &h), 0);
    EXPECT_GT(w, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FontCacheTest, AMissingFontIsOneErrorNamingItAndDrawsNothing) {
    std::string pattern = (fs::temp_directory_path() / "hivelark-fonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "fonts");
    fs::copy_file(Settings::ContentDir() / "fonts" / "DejaVuSans-Bold.ttf",
                  folder / "fonts" / "DejaVuSans-Bold.ttf");
    setenv("HIVELARK_CONTENT_DIR", folder.c_str(), 1);
    for (int size : {12, 14, 16}) EXPECT_EQ(FontCache::Get(FontStyle::Normal, size), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((folder / "fonts" / "DejaVuSans.ttf").string()), std::string::npos)
        << errors[0];
    EXPECT_NE(FontCache::Get(FontStyle::Bold, 12), nullptr);  // the other style still draws
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace hl
