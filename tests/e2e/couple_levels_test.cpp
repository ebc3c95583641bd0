// The Couple levels, played headless: the two pets roll together and touch; a wide shield over
// the valley keeps the bees off both until the countdown wins; without one the bees win.
#include <gtest/gtest.h>

#include "RoundFixture.h"

using namespace hl;
using namespace hl::e2e;

namespace {
const char* kValleyShield = "-3.60,-5.90 -3.48,-5.15 -3.12,-4.45 -2.55,-3.85 -1.80,-3.39 -0.93,-3.10 0.00,-3.00 0.93,-3.10 1.80,-3.39 2.55,-3.85 3.12,-4.45 3.48,-5.15 3.60,-5.90";
class CoupleLevelTest : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(CoupleLevelTest, ShieldedPetsMeetAndWin) {
    RoundOutcome r = PlayRound(GameMode::Couple, GetParam(), kValleyShield, 12.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "won") << r.report.dump();
    ASSERT_EQ(r.report["pets"].size(), 2u) << "a male and a female pet";
    for (auto& pet : r.report["pets"]) EXPECT_GT(pet["health"].get<int>(), 0) << r.report.dump();
}

TEST_P(CoupleLevelTest, UselessLineLetsTheBeesWin) {
    RoundOutcome r = PlayRound(GameMode::Couple, GetParam(), "4,8 4.5,8.5");
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.outcome, "lost") << r.report.dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, CoupleLevelTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
