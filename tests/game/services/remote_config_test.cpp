// Remote configuration across runs of the whole game: origins, the cache, experiment reports
// sent once per name, the start-up canvas, the store prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ServicesFixture.h"
#include "TempFolder.h"
#include "engine/core/FindObjects.h"
#include "engine/platform/Settings.h"
#include "game/core/AsyncLoader.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigService.h"

namespace hl::test {
namespace {

// Plays the whole game headless several times against one data folder and compares what each run
// ended up with. PlayOneRun resets the engine, boots to the menu, copies the applied configuration
// into a Run and then waits for outstanding requests, so the tests judge plain values after the
// game is gone. What carries over from run to run lies outside the engine state: the cache file in
// the folder, the local server with its database, and settings overrides. Server setup, pointing
// the game at it and overrides therefore come before the run they are meant to affect.
class RemoteConfigTest : public ServicesTest {
protected:
    struct Run {
        ConfigOrigin origin = ConfigOrigin::Default;
        // Starts at 0 and not at the -1 the game gives without configuration, so a run that
        // stopped early cannot pass for one that applied defaults.
        int behavior = 0;
        bool enabled = true;
        std::vector<std::pair<int, bool>> fetched;
        // Starts as true for the same reason: the tests expect false, which has to be earned by a
        // finished boot.
        bool isCanvasShown = true;
        std::string thirdEventName;
    };
    // One whole run of the game up to the applied configuration (and a few frames more, so
    // that reports have been sent), in the test's data folder.
    Run PlayOneRun(ServicesServer* server) {
        ResetEngineState();
        Run run;
        HeadlessRunner::Config config;
        config.dataDir = _dataDir.string();
        HeadlessRunner runner(config);
        // Subscribed before the boot because the report is raised during it. The callback writes
        // into run by reference, and run is declared first, so it outlives the subscription.
        auto subscription = RemoteConfigManager::RateUsBehaviorFetched.Subscribe(
            [&run](int behavior, bool enabled) { run.fetched.emplace_back(behavior, enabled); });
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. The null check below then hands back the untouched Run.
        EXPECT_TRUE(BootToMenu(runner));
        RemoteConfigManager* manager = RemoteConfigManager::Instance();
        if (!manager) return run;
        run.origin = manager->appliedOrigin();
        run.behavior = GameManager::Instance()->RateUsBehavior();
        run.enabled = manager->rateUsEnabled();
        run.thirdEventName = manager->thirdEventName();
        AsyncLoader* loader = AsyncLoader::Instance();
        GameObject* canvas = runner.Find("Start-up Loading Canvas");
        // A missing loader or canvas object counts as not shown, just like an inactive canvas.
        run.isCanvasShown = loader && canvas && canvas->activeSelf();
        // The fields above are already read, so this wait changes only what has reached the server
        // by the time a test queries it.
        RunUntil(runner, [] { return HttpClient::InFlight() == 0; }, 600);
        return run;
    }
    // Must stay above _dataDir, which is initialised from it. Each test gets its own fixture and
    // so an empty folder, shared by all runs within that test.
    TempFolder _dataFolder{"remote"};
    std::filesystem::path _dataDir = _dataFolder.Path();
};

TEST_F(RemoteConfigTest, FirstRunOfflineDismissesTheCanvasWithDefaultsAndSendsNothing) {
    Run run = PlayOneRun(nullptr);
    EXPECT_EQ(run.origin, ConfigOrigin::Default);
    EXPECT_FALSE(run.isCanvasShown);
    EXPECT_EQ(run.behavior, -1);
    // Listeners are told once even when nothing was fetched, with the default pair.
    EXPECT_EQ(run.fetched, (std::vector<std::pair<int, bool>>{{-1, false}}));
    EXPECT_FALSE(std::filesystem::exists(_dataDir / "remote_config.json"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(RemoteConfigTest, OriginsAreRemoteThenCachedWhenTheServerIsDownThenDefaultWithoutCache) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    // The amazon key holds a different number, so a behaviour of 2 also shows that the google keys
    // were the ones read.
    server.WriteConfig(R"({"google_rateusbehavior": 2, "google_rateusenabled": true,
                           "google_thirdevent": "T1", "amazon_rateusbehavior": 1})");
    server.PointGameAtIt();
    Run remote = PlayOneRun(&server);
    EXPECT_EQ(remote.origin, ConfigOrigin::Remote);
    EXPECT_EQ(remote.behavior, 2);
    EXPECT_TRUE(remote.enabled);
    EXPECT_EQ(remote.fetched, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_FALSE(remote.isCanvasShown);

    // The game still points at the same address, now with nobody answering; the values can come
    // only from the file the first run left.
    server.Stop();
    Run cached = PlayOneRun(&server);
    EXPECT_EQ(cached.origin, ConfigOrigin::Cached);
    EXPECT_EQ(cached.behavior, 2);
    EXPECT_EQ(cached.thirdEventName, "T1");
    EXPECT_FALSE(cached.isCanvasShown);

    // With the server still down, removing the file takes away the last source, and behaviour
    // drops from 2 to -1.
    std::filesystem::remove(_dataDir / "remote_config.json");
    Run none = PlayOneRun(&server);
    EXPECT_EQ(none.origin, ConfigOrigin::Default);
    EXPECT_EQ(none.behavior, -1);
    EXPECT_FALSE(none.isCanvasShown);
}

TEST_F(RemoteConfigTest, EachExperimentNameIsReportedOnceAndAgainWhenItChanges) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    // Gives one "event|key|value" string per property, oldest event first, so back() is the newest
    // report.
    const auto events = [&] {
        return server.Query("SELECT e.event_name, p.key, p.value FROM analytics_events e JOIN "
                            "analytics_properties p ON p.event_id = e.id ORDER BY e.id");
    };
    // Requests in flight together may arrive in any order.
    const auto sorted = [&] {
        auto rows = events();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    server.WriteConfig(R"({"google_secondaryevent": "A", "google_thirdevent": "T",
                           "google_rateusbehavior": 1, "google_rateusenabled": true})");
    PlayOneRun(&server);
    // The secondary name carries the behaviour and the third name the enabled switch, each with
    // "_properties" added to the configured name.
    EXPECT_EQ(sorted(),
              (std::vector<std::string>{"A_properties|RateUsBehavior|1", "T_properties|RateUsEnabled|True"}));
    PlayOneRun(&server);
    EXPECT_EQ(events().size(), 2u) << "the same names are not reported again";
    // Only the secondary name changes, from A to B. T was reported before, so the count grows from
    // 2 to 3 and not to 4.
    server.WriteConfig(R"({"google_secondaryevent": "B", "google_thirdevent": "T",
                           "google_rateusbehavior": 1, "google_rateusenabled": true})");
    PlayOneRun(&server);
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events().back(), "B_properties|RateUsBehavior|1");
    server.WriteConfig(R"({"google_rateusbehavior": 1})");
    PlayOneRun(&server);
    EXPECT_EQ(events().size(), 3u) << "an empty experiment name is not reported";
}

TEST_F(RemoteConfigTest, TheStoreFlavourPrefixesEveryKey) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    server.WriteConfig(R"({"google_rateusbehavior": 2, "google_rateusenabled": true,
                           "amazon_thirdevent": "Z"})");
    // Set before PlayOneRun and still needed after the engine reset inside it, because the store
    // decides which prefix is looked up.
    Settings::Instance().Override("store.flavour", "amazon", Settings::Source::CommandLine);
    Run run = PlayOneRun(&server);
    EXPECT_EQ(RemoteConfigManager::ChooseStore(nullptr), "amazon");
    EXPECT_EQ(run.behavior, -1) << "a key set only for google is not seen";
    EXPECT_FALSE(run.enabled);
    EXPECT_EQ(run.thirdEventName, "Z");
}

}  // namespace
}  // namespace hl::test
