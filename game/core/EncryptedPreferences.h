#pragma once
// Names of the encrypted saved values and of the settings that hold their passphrases.
// Passphrases live in content/settings.json (secret settings), never in code:
//
//   SaveSystem::SaveValue(level, EncryptedPreferences::ProgressKey(mode),
//                         EncryptedPreferences::ProgressPassphrase());
#include <array>
#include <string>
#include <string_view>

#include "game/core/AESEncryption.h"
#include "game/core/SaveSystem.h"

namespace hl {

class EncryptedPreferences {
public:
    static constexpr std::string_view _constProgressPassphraseSetting = "prefs.passphrase_progress";
    static constexpr std::string_view _constSkinPassphraseSetting = "prefs.passphrase_skin";
    static constexpr std::string_view _constRatedPassphraseSetting = "prefs.passphrase_rated";

    // Level progress keys, indexed by GameMode (Combo 0 ... Beetle 7).
    static constexpr std::array<std::string_view, 8> _constProgressKeys = {
        "comboVal",     "coupleVal", "waspVal",     "bombVal",
        "crocodileVal", "spiderVal", "queenBeeVal", "beetleVal"};
    static constexpr std::string_view _constSkinKey = "val.char";
    static constexpr std::string_view _constRatedKey = "@1rate@2";

    // The progress key of a mode index; empty for an index outside 0..7.
    static std::string_view ProgressKey(int gameMode);

    // Passphrases from Settings::Instance(); empty when the setting is missing (saving then fails
    // with an Error and loading gives 1).
    static std::string ProgressPassphrase();
    static std::string SkinPassphrase();
    static std::string RatedPassphrase();
};

}  // namespace hl
