#pragma once
// Names of the settings that point the game at its online services (content/settings.json).
// Every address is empty by default: an empty address means that service is offline and the
// game sends nothing at all.
#include <string>
#include <string_view>

namespace hl {

class ServiceSettings {
public:
    static constexpr std::string_view _constAnalyticsServer = "analytics.server_url";
    static constexpr std::string_view _constAnalyticsPassphrase = "analytics.passphrase";
    static constexpr std::string_view _constReviewServer = "review.server_url";
    static constexpr std::string_view _constReviewCaFile = "review.ca_file";
    static constexpr std::string_view _constRemoteConfigServer = "remote_config.server_url";
    static constexpr std::string_view _constRemoteConfigEnvironment = "remote_config.environment_id";
    static constexpr std::string_view _constConnectivityHost = "connectivity.host";
    static constexpr std::string_view _constConnectivityPort = "connectivity.port";
    static constexpr std::string_view _constRequestTimeout = "network.timeout_seconds";
    static constexpr std::string_view _constStartupCanvasTimeout = "startup.canvas_timeout_seconds";
    static constexpr std::string_view _constStoreFlavour = "store.flavour";
    static constexpr std::string_view _constApplicationIdentifier = "app.identifier";
    static constexpr std::string_view _constGooglePlayUrl = "store.google_play_url";
    static constexpr std::string_view _constApkPureUrl = "store.apkpure_url";
    static constexpr std::string_view _constAdUnitId = "ads.unit_id";

    // The setting's text with any trailing "/" removed.
    static std::string BaseAddress(std::string_view key);
    // Seconds every request may take, connection included (0.5 to 60; default 10).
    static double RequestTimeoutSeconds();
};

}  // namespace hl
