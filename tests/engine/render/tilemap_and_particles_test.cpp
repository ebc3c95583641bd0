// Tile map extents, particle emission and lifetime.
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Tilemap.h"

using namespace hl;

class WorldRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }
};

TEST_F(WorldRenderTest, TilemapLocalBoundsCoverTheUsedCells) {
    auto* map = GameObject::Create("Level")->AddComponent<Tilemap>();
    EXPECT_EQ(map->localBounds().size, Vec3(0, 0, 0));
    SpritePtr tile = Sprite::Placeholder();
    map->SetTile(-12, -6, tile);
    map->SetTile(11, 5, tile);
    map->SetTile(0, 0, tile);
    Bounds b = map->localBounds();  // cells -12..11 and -6..5: 24 x 12 units
    EXPECT_EQ(b.size, Vec3(24, 12, 0));
    EXPECT_EQ(b.center, Vec3(0, 0, 0));
    map->SetTile(11, 5, nullptr);  // cells -12..0 and -6..0 are left
    EXPECT_EQ(map->localBounds().size, Vec3(13, 7, 0));
    // Local bounds ignore where the map is placed; world bounds do not.
    map->transform()->SetPosition({100, 0, 0});
    EXPECT_EQ(map->localBounds().center, Vec3(-5.5f, -2.5f, 0));
    EXPECT_NEAR(map->bounds().center.x, 94.5f, 1e-4f);
}

TEST_F(WorldRenderTest, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.duration = 0.5f;
    s.bursts = {{0, 12}, {0.25f, 5}};
    s.startLifetime = {1, 1};
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    // Frames of 1/8 s keep the clock exact.
    RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 12);
    RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 12);
    RunEngineFrame(0.125);  // covers t = 0.25: the second burst
    EXPECT_EQ(ps->particleCount(), 17);
    for (int i = 0; i < 5; ++i) RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 17);
    RunEngineFrame(0.125);  // the first burst is one second old
    EXPECT_EQ(ps->particleCount(), 5);
    RunEngineFrame(0.125);
    EXPECT_TRUE(ps->isPlaying());  // emission is over but particles live
    RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(WorldRenderTest, RateGravityLoopingAndStop) {
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.rateOverTime = 8;
    s.isLooping = true;
    s.duration = 0.25f;
    s.startLifetime = {100, 100};
    s.startSpeed = {0, 0};
    s.gravityModifier = 1;
    for (int i = 0; i < 8; ++i) RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 8);  // one second at 8 per second, across four loops
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_LT(ps->particles()[0].velocity.y, -8.0f);  // falling under gravity
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    RunEngineFrame(0.125);
    EXPECT_EQ(ps->particleCount(), 8);  // no new ones; the old ones live on
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(WorldRenderTest, ParticlesAreTheSameForTheSameSeed) {
    auto run = [] {
        ResetEngineState();
        Random::InitState(42);
        auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->settings().bursts = {{0, 20}};
        ps->settings().startSpeed = {1, 5};
        RunEngineFrame(0.1);
        RunEngineFrame(0.1);
        std::vector<Vec2> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), 20u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}
