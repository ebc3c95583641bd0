// A services server that is down, slow, failing or talking nonsense never stops a round: every
// request gives up in time and leaves one warning.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ServicesFixture.h"
#include "game/tools/ScriptedRound.h"
#include "engine/platform/Settings.h"

namespace hl::test {
namespace {

const char* kWinningStroke =
    "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0,-4.20 0.68,-4.33 "
    "1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85";

enum class Fault { Down, Slow, Error500, Garbage };

// A loopback port that was free a moment ago: nothing listens there.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A loopback server that misbehaves on every request.
class FaultyServer {
public:
    explicit FaultyServer(Fault fault) {
        _server.set_keep_alive_max_count(1);
        _server.set_read_timeout(2, 0);
        auto handler = [fault, this](const httplib::Request&, httplib::Response& res) {
            switch (fault) {
                case Fault::Slow:
                    for (int i = 0; i < 40 && !_isStopping; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    res.set_content("{}", "application/json");
                    break;
                case Fault::Error500: res.status = 500; break;
                case Fault::Garbage: res.set_content("\x01\xFFnot json {{{", "application/json"); break;
                case Fault::Down: break;
            }
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        if (fault == Fault::Down) {
            _port = ClosedPort();
            return;
        }
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~FaultyServer() {
        _isStopping = true;
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    int port() const { return _port; }

private:
    httplib::Server _server;
    std::thread _thread;
    std::atomic<bool> _isStopping{false};
    int _port = 0;
};

class NetworkFaultsTest : public ServicesTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(NetworkFaultsTest, TheRoundIsPlayedAndEachFailureIsOneWarning) {
    FaultyServer server(GetParam());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    Settings& s = Settings::Instance();
    const auto cli = Settings::Source::CommandLine;
    s.Override("remote_config.server_url", base, cli);
    s.Override("analytics.server_url", base, cli);
    s.Override("connectivity.host", "127.0.0.1", cli);
    s.Override("connectivity.port", std::to_string(server.port()), cli);
    s.Override("network.timeout_seconds", "0.5", cli);

    HeadlessRunner runner;
    // The start-up screen holds the menu until the configuration has its answer (or gives up).
    ASSERT_TRUE(BootToMenu(runner));
    ScriptedRoundOptions options;
    options.mode = GameMode::Combo;
    options.level = 11;
    options.seconds = 12.0;
    ASSERT_TRUE(ScriptedRound::ParseStroke(kWinningStroke, options.stroke, nullptr));
    ScriptedRoundResult round = ScriptedRound::Play(runner.app(), options);
    ASSERT_TRUE(round.error.empty()) << round.error;
    EXPECT_EQ(round.outcome, "won");
    EXPECT_NE(RemoteConfigManager::Instance()->appliedOrigin(), ConfigOrigin::Remote);
    GameSeams::trackAnalyticsEvent({{"k", "v"}}, "E");
    RunUntil(runner, [] { return HttpClient::InFlight() == 0; });
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    const bool isDown = GetParam() == Fault::Down;
    // Down: the connectivity check already says "no", so the configuration is not fetched.
    EXPECT_EQ(WarningsContaining("remote configuration"), isDown ? 0 : 1);
    // Analytics answers are not read: a 200 with nonsense is a delivered event.
    EXPECT_EQ(WarningsContaining("analytics: event not delivered"),
              GetParam() == Fault::Garbage ? 0 : 1);
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const kNames[] = {"Down", "Slow", "Error500", "Garbage"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkFaultsTest,
                         ::testing::Values(Fault::Down, Fault::Slow, Fault::Error500, Fault::Garbage),
                         FaultName);

}  // namespace
}  // namespace hl::test
