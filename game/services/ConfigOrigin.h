#pragma once
// Where the remote settings in use came from (see RemoteConfigService.h).

namespace hl {

enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

}  // namespace hl
