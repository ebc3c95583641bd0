#pragma once
// The remote-configuration service: fetches the game's remote settings (a JSON object of keys)
// from GET <remote_config.server_url>/api/v1/remote-config?environmentId=<id>. Every fetch is
// answered: fresh values (origin Remote), else the last good answer kept in the data folder
// (Cached), else nothing (Default, readers get their defaults). The last good answer is
// written atomically to <data dir>/remote_config.json. Without a connection or a server
// address nothing is sent.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AsyncOperation.h"
#include "game/services/ConfigOrigin.h"

namespace hl {

class RemoteConfigFetch : public AsyncOperation {
public:
    ConfigOrigin origin() const { return _origin; }
    // A value of the key's type, or the default when the key is missing or of another type.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;

    void Finish(ConfigOrigin origin, nlohmann::json values);

private:
    ConfigOrigin _origin = ConfigOrigin::Default;
    nlohmann::json _values = nlohmann::json::object();
};

using RemoteConfigFetchPtr = std::shared_ptr<RemoteConfigFetch>;

class RemoteConfigService {
public:
    static constexpr const char* _constConfigPath = "/api/v1/remote-config";
    static constexpr std::size_t _constMaxConfigBytes = 64 * 1024;

    static RemoteConfigFetchPtr Fetch(bool isConnected, const std::string& environmentId);
    static std::filesystem::path CacheFile();
    // A JSON object of at most _constMaxConfigBytes; nothing (null) for anything else.
    static nlohmann::json ParseConfig(const std::string& text);
};

}  // namespace hl
