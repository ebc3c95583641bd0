/*
 * Fetch hands back an operation that is completed through Finish, either before Fetch returns,
 * when the cache answers, or later from the HTTP callback. Network and cached text both pass
 * through ParseConfig, so the readers can rely on the values being a JSON object. A good network
 * answer replaces the cache file before the waiting code is told, and a failed one falls back to
 * that file.
 */
#include "game/services/RemoteConfigService.h"

#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/services/ServiceSettings.h"

namespace hl {
namespace {

// A missing, oversized or malformed cache file ends as null here and is answered as Default with
// an empty object.
void FinishFromCache(const RemoteConfigFetchPtr& fetch) {
    std::optional<std::string> text = AtomicFile::Read(RemoteConfigService::CacheFile(),
                                                       RemoteConfigService::_constMaxConfigBytes);
    nlohmann::json cached = text ? RemoteConfigService::ParseConfig(*text) : nlohmann::json();
    if (cached.is_object())
        fetch->Finish(ConfigOrigin::Cached, std::move(cached));
    else
        fetch->Finish(ConfigOrigin::Default, nlohmann::json::object());
}

}  // namespace

void RemoteConfigFetch::Finish(ConfigOrigin origin, nlohmann::json values) {
    // Origin and values must be in place before Complete(), since whoever waits may read them as
    // soon as it is called.
    _origin = origin;
    _values = std::move(values);
    Complete();
}

std::string RemoteConfigFetch::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool RemoteConfigFetch::GetBool(const std::string& key, bool defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

int RemoteConfigFetch::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    // A number written as 3.0 is a float in JSON terms and gives the default, as does text such as
    // "3".
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    const auto value = it->get<std::int64_t>();
    // Checked in 64 bits before narrowing: 3000000000 does not fit a 32-bit int and gives the
    // default instead of a wrapped number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

std::filesystem::path RemoteConfigService::CacheFile() {
    return DataDir::Path() / "remote_config.json";
}

nlohmann::json RemoteConfigService::ParseConfig(const std::string& text) {
    // The limit is 65536 bytes, tested before parsing so that oversized text costs no parse.
    if (text.size() > _constMaxConfigBytes) return nullptr;
    // The final false turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so becomes null below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() ? json : nlohmann::json();
}

RemoteConfigFetchPtr RemoteConfigService::Fetch(bool isConnected, const std::string& environmentId) {
    auto fetch = std::make_shared<RemoteConfigFetch>();
    const std::string server =
        ServiceSettings::BaseAddress(ServiceSettings::_constRemoteConfigServer);
    if (!isConnected || server.empty()) {
        FinishFromCache(fetch);
        return fetch;
    }
    HttpRequest request;
    request.url = server + _constConfigPath;
    // Escaping keeps characters such as "&" in the id from starting another query parameter.
    if (!environmentId.empty()) request.url += "?environmentId=" + HttpClient::Escape(environmentId);
    request.timeoutSeconds = ServiceSettings::RequestTimeoutSeconds();
    HttpOperationPtr op = HttpClient::Send(std::move(request));
    // The callback runs on the operation itself, so a plain pointer to it stays valid there.
    op->OnCompleted([fetch, raw = op.get()] {
        const HttpResponse& response = raw->response();
        nlohmann::json values = response.IsSuccess() ? ParseConfig(response.body) : nlohmann::json();
        if (!values.is_object()) {
            Log::Warning("remote configuration: fetch failed (" +
                         (response.IsSuccess() ? std::string("not a JSON object")
                                               : response.Describe()) +
                         "); using the last good answer or the defaults");
            FinishFromCache(fetch);
            return;
        }
        std::string error;
        // dump() has to come before the values are moved into Finish. A failed write costs only
        // later runs their cache; this run still gets the fresh values.
        if (!AtomicFile::Write(CacheFile(), values.dump(), &error))
            Log::Warning("remote configuration: answer not kept for later runs: " + error);
        fetch->Finish(ConfigOrigin::Remote, std::move(values));
    });
    return fetch;
}

}  // namespace hl
