// With the shipped settings the game never touches the network: not one internet socket is
// opened while it boots, plays a round and runs the rating dialog. This program counts every
// socket() call of the process (its own definition comes first for the libraries too).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>

#include "e2e/RoundFixture.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/platform/HttpClient.h"
#include "game/core/GameSeams.h"
#include "game/rating/RateUsModel.h"
#include "game/rating/RateUsPresenter.h"

namespace {
std::atomic<int> g_internetSockets{0};
}

extern "C" int socket(int domain, int type, int protocol) {
    using SocketFn = int (*)(int, int, int);
    static SocketFn real = reinterpret_cast<SocketFn>(dlsym(RTLD_NEXT, "socket"));
    if (domain == AF_INET || domain == AF_INET6) g_internetSockets++;
    return real(domain, type, protocol);
}

namespace hl {
namespace {

TEST(NoNetworkTest, DefaultSettingsOpenNoSocketAtAll) {
    const int before = g_internetSockets;
    RegisterGameScenes();
    HeadlessRunner runner;
    e2e::RoundOutcome round = e2e::PlayRoundIn(
        runner, GameMode::Combo, 11,
        "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0,-4.20 0.68,-4.33 "
        "1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85",
        12.0);
    ASSERT_TRUE(round.error.empty()) << round.error;
    EXPECT_EQ(round.outcome, "won");
    // Every path that would talk to a server: an analytics event, the rating dialog's star
    // press (connectivity check) and a review.
    ASSERT_TRUE(GameSeams::trackAnalyticsEvent);
    GameSeams::trackAnalyticsEvent({{"k", "v"}}, "E");
    RateUsModel* model = RateUsModel::Instance();
    ASSERT_TRUE(model && model->presenter());
    model->OpenPlatformSpecificRateUs();
    model->presenter()->OpenRateUs();
    runner.AdvanceSeconds(0.3);
    model->presenter()->ratingButtons()[0]->Press();
    model->SendPlayerReview("text", 1);
    runner.AdvanceSeconds(1);
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    EXPECT_EQ(g_internetSockets - before, 0) << "no internet socket with the shipped settings";
}

TEST(NoNetworkTest, TheCounterSeesTheSocketsOfTheHttpClient) {
    // The same counting catches a request when one is made (to a closed loopback port).
    const int before = g_internetSockets;
    HttpRequest request;
    request.url = "http://127.0.0.1:9/";
    request.timeoutSeconds = 1;
    HttpOperationPtr op = HttpClient::Send(request);
    for (int i = 0; i < 400 && !op->isDone(); ++i) {
        HttpClient::Poll();
        SDL_Delay(5);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GT(g_internetSockets - before, 0);
}

}  // namespace
}  // namespace hl
