// The hint pictures: one headless capture of a level writes a picture of the level (not blank)
// with the solving line on it, and every listed level has its picture where the hint loader
// reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "TempFolder.h"
#include "engine/assets/ContentLoader.h"
#include "game/assist/HintSystemModel.h"
#include "game/tools/HintCapture.h"
#include "game/tools/ShippedLevels.h"

using namespace hl;

namespace {

// The drawn line's browns (its gradient runs from #6B3A1F to #C2611F).
bool IsLineColour(Color c) {
    return c.r > 0.3f && c.r > c.g * 1.35f && c.g > c.b * 1.2f && c.b < 0.25f;
}

}  // namespace

TEST(HintCapture, PictureShowsTheLevelAndTheSolvingLine) {
    const hl::test::TempFolder out("hint-capture");
    HintCaptureResult r = HintCapture::CaptureLevel(0, 1, out.Path());  // Spring level 1
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.picture.filename(), "Spring_Level1.png");
    ASSERT_TRUE(std::filesystem::exists(r.picture));
    ASSERT_NE(r.image, nullptr);
    EXPECT_EQ(r.image->width(), 540);
    EXPECT_EQ(r.image->height(), 960);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < r.image->height(); y += 8)
        for (int x = 0; x < r.image->width(); x += 8) {
            Color c = r.image->GetPixel(x, y);
            colours.insert((static_cast<std::uint32_t>(c.r * 31) << 10) | (static_cast<std::uint32_t>(c.g * 31) << 5) |
                           static_cast<std::uint32_t>(c.b * 31));
        }
    EXPECT_GT(colours.size(), 40u) << "not a blank picture";

    // Near every point of the stored stroke the line is drawn (it was put back where it was drawn).
    ASSERT_GE(r.strokeOnScreen.size(), 2u);
    int onLine = 0;
    for (Vec2 p : r.strokeOnScreen) {
        bool found = false;
        for (int dy = -6; dy <= 6 && !found; ++dy)
            for (int dx = -6; dx <= 6 && !found; ++dx) {
                int x = static_cast<int>(std::lround(p.x)) + dx, y = static_cast<int>(std::lround(p.y)) + dy;
                if (x >= 0 && y >= 0 && x < r.image->width() && y < r.image->height())
                    found = IsLineColour(r.image->GetPixel(x, y));
            }
        onLine += found;
    }
    EXPECT_GE(onLine * 10, static_cast<int>(r.strokeOnScreen.size()) * 8) << onLine << " of " << r.strokeOnScreen.size();
}

TEST(HintCapture, EveryListedLevelHasItsPicture) {
    std::vector<ShippedLevel> levels;
    std::string error;
    ASSERT_TRUE(ShippedLevels::All(levels, &error)) << error;
    for (const ShippedLevel& l : levels) {
        std::optional<std::string> picture = HintSystemModel::LevelThemeOf(l.name);
        ASSERT_TRUE(picture) << l.name << " names no hint picture";
        EXPECT_TRUE(std::filesystem::exists(ContentLoader::ResolvePath(
            HintSystemModel::ContentAddressOf(HintSystemModel::HintAddressOf(picture)))))
            << l.name << ": no " << *picture << ".png; make it with: hivelark_capture --name " << l.name;
    }
}
