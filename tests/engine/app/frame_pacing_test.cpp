// The target frame rate comes from the settings; the windowed loop sleeps only where the display
// does not pace the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FramePacing.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

using namespace hl;

TEST(FramePacingTest, TheTargetRateComesFromTheSettingsAndBadValuesAreRefused) {
    struct Case {
        const char* setting;
        int rate;
        bool isRefused;
    };
    const Case cases[] = {{"30", 30, false}, {"144", 144, false}, {"60", 60, false},
                          {"0", 60, true},   {"-5", 60, true},    {"100000", 60, true}};
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    Settings& settings = Settings::Instance();
    for (const Case& c : cases) {
        errors.clear();
        ASSERT_TRUE(settings.Override("frame.target_rate", c.setting, Settings::Source::CommandLine));
        EXPECT_EQ(FramePacing::ConfiguredRate(), c.rate) << c.setting;
        ASSERT_EQ(errors.size(), c.isRefused ? 1u : 0u) << c.setting;
        if (c.isRefused) {
            EXPECT_NE(errors[0].find("frame.target_rate"), std::string::npos);
        }
    }
    settings.Override("frame.target_rate", "60", Settings::Source::File);

    // The clock itself refuses what would break the pacing and keeps its rate.
    Time::Reset();
    errors.clear();
    EXPECT_TRUE(Time::SetTargetFrameRate(30));
    EXPECT_FALSE(Time::SetTargetFrameRate(0));
    EXPECT_FALSE(Time::SetTargetFrameRate(-60));
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_EQ(errors.size(), 2u);
    Log::SetSink(nullptr);
    Time::Reset();
}

TEST(FramePacingTest, SleepsOnlyWhereTheDisplayDoesNotPace) {
    struct Case {
        double elapsed;
        int rate;
        bool isVsynced;
        int refresh;
        double sleep;
    };
    const Case cases[] = {
        {0.004, 60, false, 0, 1.0 / 60 - 0.004},   // no vsync: the rest of the frame
        {0.004, 30, false, 60, 1.0 / 30 - 0.004},
        {0.020, 60, false, 60, 0},                 // already late
        {0.004, 60, true, 60, 0},                  // vsync paces it
        {0.004, 60, true, 0, 0},                   // vsync, refresh unknown: taken as 60
        {0.004, 20, true, 0, 1.0 / 20 - 0.004},
        {0.004, 144, true, 60, 0},                 // the display cannot go faster anyway
        {0.004, 30, true, 60, 1.0 / 30 - 0.004},   // slower than the display: sleep the rest
        {0.004, 0, false, 0, 1.0 / 60 - 0.004},    // a broken rate paces at the default
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FramePacing::SleepSeconds(c.elapsed, c.rate, c.isVsynced, c.refresh), c.sleep, 1e-9)
            << c.elapsed << " s at " << c.rate << (c.isVsynced ? " vsynced" : "") << " on " << c.refresh;
}
