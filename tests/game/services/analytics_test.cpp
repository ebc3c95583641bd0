// The game's own analytics: the body format, its encryption, and what the services server keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/core/AESEncryption.h"
#include "game/services/AnalyticsTracker.h"
#include "game/services/OurAnalytics.h"

namespace hl::test {
namespace {

// Follows an analytics event from its JSON text to the rows the services server keeps. The body
// tests call BuildBody directly and need no server or booted game. The server tests point the
// settings at a running server and read its tables back with SQL: one sends through the game's
// hook, so building, encrypting and posting all take part, and the other posts hand-made requests
// that must be refused.
TEST(AnalyticsBodyTest, PropertiesKeepTheirOrderAndTextForms) {
    struct Case {
        std::string eventName;
        AnalyticsProperties properties;
        std::string body;
    } cases[] = {
        {"exp_rateUs",
         {{"RateUsEnabled", true}, {"WhichScene", "Menu_Scene"}, {"Stars", 2}},
         R"({"eventName":"exp_rateUs","custom_params":{"RateUsEnabled":"True","WhichScene":"Menu_Scene","Stars":"2"}})"},
        {"E", {{"k", "v"}}, R"({"eventName":"E","custom_params":{"k":"v"}})"},
        {"E", {{"B", false}, {"A", -12}}, R"({"eventName":"E","custom_params":{"B":"False","A":"-12"}})"},
    };
    // The whole text is compared, so order counts: in the third case B stays ahead of A, and false
    // and -12 become the quoted texts False and -12.
    for (const auto& c : cases) {
        auto body = OurAnalytics::BuildBody(c.eventName, c.properties);
        ASSERT_TRUE(body);
        EXPECT_EQ(*body, c.body);
    }
}

TEST(AnalyticsBodyTest, QuotesBackslashesAndApostrophesSurviveAndEmptyListsAreRefused) {
    const std::string tricky = "say \"hi\" \\ it's";
    auto body = OurAnalytics::BuildBody("e\"v", {{"k\\", tricky}});
    ASSERT_TRUE(body);
    // Parsing the body back accepts any valid escaping; only the recovered text has to match.
    auto json = nlohmann::json::parse(*body);
    EXPECT_EQ(json["eventName"], "e\"v");
    EXPECT_EQ(json["custom_params"]["k\\"], tricky);
    EXPECT_FALSE(OurAnalytics::BuildBody("E", {}));
}

// Adds the clean settings and recorded warnings that the body tests above do without.
class AnalyticsServerTest : public ServicesTest {};

TEST_F(AnalyticsServerTest, BothSampleEventsArriveByteForByteWithTheirHeader) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    server.PointGameAtIt();
    GameObject::Create("Analytics")->AddComponent<OurAnalytics>();
    GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
    ASSERT_TRUE(GameSeams::trackAnalyticsEvent) << "the tracker connects the game's hook";
    GameSeams::trackAnalyticsEvent(
        {{"RateUsEnabled", true}, {"WhichScene", "Menu_Scene"}, {"Stars", 2}}, "exp_rateUs");
    GameSeams::trackAnalyticsEvent({{"k", "v"}}, "E");
    // Sending is asynchronous and the server runs in real time, so frames and short sleeps
    // alternate until both rows exist, for 1000 rounds at most.
    for (int i = 0; i < 1000 && server.Query("SELECT id FROM analytics_events").size() < 2; ++i) {
        RunEngineFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The two events may arrive in either order. Sorting by body fixes it: the texts first differ
    // at the event name, where capital E sorts before small e.
    const auto rows = server.Query(
        "SELECT event_name, body, main_origin, content_type FROM analytics_events ORDER BY body");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "E|{\"eventName\":\"E\",\"custom_params\":{\"k\":\"v\"}}|UNITY|text/plain");
    EXPECT_EQ(rows[1],
              "exp_rateUs|{\"eventName\":\"exp_rateUs\",\"custom_params\":{\"RateUsEnabled\":"
              "\"True\",\"WhichScene\":\"Menu_Scene\",\"Stars\":\"2\"}}|UNITY|text/plain");
    EXPECT_EQ(server.Query("SELECT p.key, p.value FROM analytics_properties p JOIN analytics_events "
                           "e ON e.id = p.event_id WHERE e.event_name = 'exp_rateUs' ORDER BY "
                           "p.position"),
              (std::vector<std::string>{"RateUsEnabled|True", "WhichScene|Menu_Scene", "Stars|2"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnalyticsServerTest, BadRequestsAreRefusedAndStoredNowhere) {
    ServicesServer server;
    ASSERT_TRUE(server.Start()) << server.error();
    // Valid on its own, so the header and content type cases can fail for one reason only.
    const std::string good = *AESEncryption::AesEncrypt(
        R"({"eventName":"E","custom_params":{"k":"v"}})", "Fe8~Ls4!Gn6^Cw1*");
    const std::string wrongKey = *AESEncryption::AesEncrypt(
        R"({"eventName":"E","custom_params":{"k":"v"}})", "0123456789abcdef");
    // Each case breaks one thing. "AAAA" is proper base64 but decodes to 3 bytes, short of a
    // 16-byte AES block; "[1,2]" is encrypted correctly but is not an event object.
    struct Case {
        const char* what;
        std::string origin, contentType, body;
        long status;
    } cases[] = {
        {"no header", "", "text/plain", good, 400},
        {"other origin", "WEB", "text/plain", good, 400},
        {"json type", "UNITY", "application/json", good, 415},
        {"not base64", "UNITY", "text/plain", "%%%%", 400},
        {"half a block", "UNITY", "text/plain", "AAAA", 400},
        {"wrong passphrase", "UNITY", "text/plain", wrongKey, 400},
        {"plain json", "UNITY", "text/plain",
         *AESEncryption::AesEncrypt("[1,2]", "Fe8~Ls4!Gn6^Cw1*"), 400},
        {"empty", "UNITY", "text/plain", "", 400},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.method = "POST";
        request.url = server.httpUrl() + "/api/v1/analytics/mirelkan/event";
        request.contentType = c.contentType;
        // An empty origin leaves the header out altogether instead of sending it blank.
        if (!c.origin.empty()) request.headers = {{"mainorigin", c.origin}};
        request.body = c.body;
        HttpOperationPtr op = SendAndWait(request);
        // SendAndWait also returns when it runs out of tries, so completion is checked before the
        // status is read.
        ASSERT_TRUE(op->isDone()) << c.what;
        EXPECT_EQ(op->response().status, c.status) << c.what;
    }
    EXPECT_TRUE(server.Query("SELECT id FROM analytics_events").empty());
    EXPECT_TRUE(server.Query("SELECT event_id FROM analytics_properties").empty());
}

}  // namespace
}  // namespace hl::test
