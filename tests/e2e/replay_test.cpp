// Rounds replay: the same rounds played twice in one process end the same way, body for body.
// (Contact reports once followed memory addresses, so a later round could go another way.)
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RoundFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"

using namespace hl;
using namespace hl::e2e;

namespace {

struct Round {
    GameMode mode;
    int level;
    const char* stroke;
};

// Lines that protect and lines that do not: bees meet the line, the pets and each other.
const Round kRounds[] = {
    {GameMode::Combo, 1, "4,8 4.5,8.5"},
    {GameMode::Combo, 3, "-2.40,-6.85 -1.41,-4.38 0.00,-3.80 1.41,-4.38 2.40,-6.85"},
    {GameMode::Combo, 5, "4,8 4.5,8.5"},
    {GameMode::Combo, 9, "-1.55,-5.25 -0.91,-3.83 0.00,-3.50 0.91,-3.83 1.55,-5.25"},
    {GameMode::Couple, 2, "-3.0,-4.0 0,-2.8 3.0,-4.0"},
    {GameMode::Combo, 12, "4,8 4.5,8.5"},
    {GameMode::Combo, 2, "4,8 4.5,8.5"},
    {GameMode::Combo, 4, "4,8 4.5,8.5"},
    {GameMode::Combo, 6, "4,8 4.5,8.5"},
    {GameMode::Combo, 7, "4,8 4.5,8.5"},
    {GameMode::Combo, 8, "4,8 4.5,8.5"},
    {GameMode::Combo, 10, "4,8 4.5,8.5"},
    {GameMode::Combo, 11, "4,8 4.5,8.5"},
    {GameMode::Couple, 1, "4,8 4.5,8.5"},
};

// Every body's exact pose at the end of the round, in creation order.
std::string Poses() {
    std::string out;
    char buffer[128];
    for (Component* c : World::Get().components()) {
        auto* rb = dynamic_cast<Rigidbody2D*>(c);
        if (!rb || c->IsDestroyed() || !rb->isActiveAndEnabled()) continue;
        Vec2 p = rb->position();
        std::snprintf(buffer, sizeof buffer, "%s %a %a %a; ", rb->gameObject()->name().c_str(),
                      p.x, p.y, rb->rotation());
        out += buffer;
    }
    return out;
}

std::vector<std::string> PlayAll() {
    RegisterGameScenes();
    HeadlessRunner runner;
    std::vector<std::string> results;
    for (const Round& r : kRounds) {
        RoundOutcome o = PlayRoundIn(runner, r.mode, r.level, r.stroke, 6.0);
        EXPECT_TRUE(o.error.empty()) << o.error;
        EXPECT_FALSE(o.report.empty());
        results.push_back(o.error + o.outcome + " " + o.report.dump() + " " + Poses());
    }
    return results;
}

}  // namespace

TEST(ReplayTest, TheSameRoundsPlayedTwiceInOneProcessEndTheSame) {
    std::vector<std::string> first = PlayAll();
    // The second pass lives at other addresses: free blocks of all sizes, scattered over the
    // heap in a scrambled order, are handed out to its objects.
    std::vector<std::unique_ptr<char[]>> noise;
    for (int i = 0; i < 6000; ++i) noise.emplace_back(new char[32 + (i * 37) % 1024]);
    for (int i = 0; i < 6000; i += 2) noise[(i * 2753) % 6000].reset();
    std::vector<std::string> second = PlayAll();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "round " << i;
}
