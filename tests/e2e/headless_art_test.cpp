// A headless round never draws, so it must never pay for rasterising the art it loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "RoundFixture.h"
#include "engine/core/FindObjects.h"
#include "engine/render/SpriteRenderer.h"

using namespace hl;
using namespace hl::e2e;

TEST(HeadlessArt, ARoundPlayedHeadlessRasterisesNoSprite) {
    RegisterGameScenes();
    HeadlessRunner runner(HeadlessRunner::Config{});
    RoundOutcome r = PlayRoundIn(runner, GameMode::Combo, 1, "4,8 4.5,8.5", 3.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    int sprites = 0;
    for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>()) {
        if (!sr->sprite() || sr->sprite()->IsPlaceholder()) continue;
        ++sprites;
        EXPECT_FALSE(sr->sprite()->HasRasterised()) << sr->sprite()->address();
    }
    EXPECT_GT(sprites, 5) << "the level, pet and bees show sprites";
}

// Runners without a data folder get a new, empty one each (never one an earlier run left behind,
// whose stored progress would leak into this run), and it goes with the runner.
TEST(HeadlessRunnerData, EachRunnerGetsAFreshFolderThatGoesWithIt) {
    RegisterGameScenes();
    std::string first;
    {
        HeadlessRunner a(HeadlessRunner::Config{});
        first = a.app().options().dataDir;
        EXPECT_TRUE(std::filesystem::is_directory(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    HeadlessRunner b(HeadlessRunner::Config{});
    EXPECT_NE(b.app().options().dataDir, first);
    EXPECT_TRUE(std::filesystem::is_directory(b.app().options().dataDir));
}
