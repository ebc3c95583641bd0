/*
 * Reads service settings in a form ready for use: addresses that a path can follow, and a bounded
 * timeout.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace hl {

std::string ServiceSettings::BaseAddress(std::string_view key) {
    std::string address = Settings::Instance().GetString(key);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

double ServiceSettings::RequestTimeoutSeconds() {
    const float seconds = Settings::Instance().GetFloat(_constRequestTimeout, 10.0f);
    // A setting of 0 gives 0.5, and 300 gives 60.
    return std::clamp(static_cast<double>(seconds), 0.5, 60.0);
}

}  // namespace hl
