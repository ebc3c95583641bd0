/*
 * Maps a mode index to its save key and reads each passphrase from the settings on every call,
 * keeping no copy.
 */
#include "game/core/EncryptedPreferences.h"

#include "engine/platform/Settings.h"

namespace hl {

std::string_view EncryptedPreferences::ProgressKey(int gameMode) {
    // Tested before the cast, which would turn -1 into a huge index; 7 gives "beetleVal", 8 an
    // empty key.
    if (gameMode < 0 || gameMode >= static_cast<int>(_constProgressKeys.size())) return {};
    return _constProgressKeys[static_cast<std::size_t>(gameMode)];
}

std::string EncryptedPreferences::ProgressPassphrase() {
    return Settings::Instance().GetString(_constProgressPassphraseSetting);
}

std::string EncryptedPreferences::SkinPassphrase() {
    return Settings::Instance().GetString(_constSkinPassphraseSetting);
}

std::string EncryptedPreferences::RatedPassphrase() {
    return Settings::Instance().GetString(_constRatedPassphraseSetting);
}

}  // namespace hl
