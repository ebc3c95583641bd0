/*
 * LogAnalytics turns an event into JSON, encrypts it with the configured passphrase and starts a
 * routine that posts it. An event without properties, a missing server or a failed encryption ends
 * the path before anything is sent. Delivery is tried once; a failure only leaves a warning.
 */
#include "game/services/OurAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/AESEncryption.h"
#include "game/services/ServiceSettings.h"

namespace hl {

void OurAnalytics::Awake() {
    ClaimInstance();
}

// Event e with a property k gives {"eventName":"e","custom_params":{"k":...}}, on one line and in
// insertion order, because ordered_json doesn't sort its keys.
std::optional<std::string> OurAnalytics::BuildBody(const std::string& eventName,
                                                   const AnalyticsProperties& properties) {
    if (properties.empty()) return std::nullopt;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) params[key] = value;
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["eventName"] = eventName;
    request["custom_params"] = std::move(params);
    // With the replace handler, invalid UTF-8 in a name or value becomes the replacement
    // character; the default handler would throw.
    return request.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string OurAnalytics::Link() {
    const std::string server = ServiceSettings::BaseAddress(ServiceSettings::_constAnalyticsServer);
    // An empty server stays empty, without the path, because LogAnalytics reads an empty link as
    // offline.
    return server.empty() ? server : server + _constEventPath;
}

void OurAnalytics::LogAnalytics(const std::string& eventName,
                                const AnalyticsProperties& properties) {
    std::optional<std::string> body = BuildBody(eventName, properties);
    if (!body) {
        Log::Warning("analytics: event \"" + eventName + "\" has no properties; not sent");
        return;
    }
    const std::string link = Link();
    if (link.empty()) return;  // offline build: no analytics server
    const std::string passphrase =
        Settings::Instance().GetString(ServiceSettings::_constAnalyticsPassphrase);
    std::optional<std::string> encrypted = AESEncryption::AesEncrypt(*body, passphrase);
    if (!encrypted) {
        Log::Warning("analytics: event \"" + eventName + "\" could not be encrypted; not sent");
        return;
    }
    StartRoutine(SendData(std::move(*encrypted), link));
}

// Takes its strings by value: the routine goes on after LogAnalytics has returned, when references
// to its locals would dangle.
Routine OurAnalytics::SendData(std::string encryptedBody, std::string link) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(link);
    request.contentType = "text/plain";
    request.headers = {{"mainorigin", "UNITY"}};
    request.body = std::move(encryptedBody);
    request.timeoutSeconds = ServiceSettings::RequestTimeoutSeconds();
    HttpOperationPtr op = HttpClient::Send(std::move(request));
    co_await WaitFor(op);
    if (!op->response().IsSuccess())
        Log::Warning("analytics: event not delivered (" + op->response().Describe() + ")");
}

HL_REGISTER_COMPONENT(OurAnalytics);

}  // namespace hl
