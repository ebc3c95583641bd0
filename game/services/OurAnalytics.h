#pragma once
// Sends analytics events to the game's own server: a compact JSON body
//   {"eventName":"E","custom_params":{"A":"1","B":"2"}}
// with the properties in the order given, encrypted with the analytics passphrase (AES-128-ECB,
// PKCS#7, Base64) and posted as text/plain with the header "mainorigin: UNITY" to
// <analytics.server_url>/api/v1/analytics/mirelkan/event. Fire and forget: nothing waits for the
// answer and nothing is retried; a failure is one warning in the log. The body is never logged.
// With no server address set nothing is sent.
#include <optional>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "game/core/AnalyticsProperties.h"

namespace hl {

class OurAnalytics : public Singleton<OurAnalytics> {
public:
    static void Reflect(TypeBuilder<OurAnalytics>&) {}

    static constexpr const char* _constEventPath = "/api/v1/analytics/mirelkan/event";

    // Builds the body and starts its send; returns at once. An empty property list is refused.
    void LogAnalytics(const std::string& eventName, const AnalyticsProperties& properties);

    // The plain body; nothing for an empty property list.
    static std::optional<std::string> BuildBody(const std::string& eventName,
                                                const AnalyticsProperties& properties);
    // The event endpoint; empty when no server is set.
    static std::string Link();

    void Awake() override;

private:
    Routine SendData(std::string encryptedBody, std::string link);
};

}  // namespace hl
