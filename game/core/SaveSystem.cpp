/*
 * Keeps non-negative integers as encrypted text in the preferences and reads them back through one
 * decoder, shared by the in-memory and the on-disk lookup. Reading reports no failure to the
 * caller: a missing or unreadable value comes back as 1, just as a stored 1 does. A caller that
 * must tell the two apart asks IsThisGameHasGameSave first.
 */
#include "game/core/SaveSystem.h"

#include <charconv>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/AESEncryption.h"

namespace hl {
namespace {

constexpr int _constUnreadableValue = 1;

}  // namespace

bool SaveSystem::SaveValue(int valueToSave, std::string_view key, std::string_view encryptionKey) {
    if (valueToSave < 0) {
        Log::Error("saved value \"" + std::string(key) +
                   "\" not stored: negative values cannot be "
                   "read back");
        return false;
    }
    // Encryption runs before the store is touched, so a failure here leaves the previously saved
    // value in place.
    const auto encrypted = AESEncryption::AesEncrypt(std::to_string(valueToSave), encryptionKey);
    if (!encrypted) {
        Log::Error("saved value \"" + std::string(key) + "\" not stored: encryption failed");
        return false;
    }
    Preferences& preferences = Preferences::Instance();
    preferences.SetString(key, *encrypted);
    return preferences.Save();
}

int SaveSystem::LoadValue(std::string_view key, std::string_view decryptionKey) {
    const Preferences& preferences = Preferences::Instance();
    if (!preferences.HasKey(key)) return _constUnreadableValue;
    return Decode(key, preferences.GetString(key), decryptionKey);
}

int SaveSystem::LoadValueOnDisk(std::string_view key, std::string_view decryptionKey) {
    const Preferences& preferences = Preferences::Instance();
    if (!preferences.HasSavedKey(key)) return _constUnreadableValue;
    return Decode(key, preferences.SavedString(key), decryptionKey);
}

int SaveSystem::Decode(std::string_view key, const std::string& stored, std::string_view decryptionKey) {
    const auto text = AESEncryption::AesDecrypt(stored, decryptionKey);
    if (!text) {
        Log::Warning("saved value \"" + std::string(key) +
                     "\" cannot be decrypted; reading it as 1");
        return _constUnreadableValue;
    }
    // Digits are joined wherever they stand in the text, so "12" followed by padding reads as 12,
    // and so would "1x2".
    std::string digits;
    for (char c : *text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, value);
    // Above 2147483647 std::from_chars reports a range error, so a text of "3000000000" ends up as
    // 1 and not as a wrapped number.
    if (digits.empty() || error != std::errc() || ptr != end) {
        Log::Warning("saved value \"" + std::string(key) +
                     "\" holds no readable number; reading "
                     "it as 1");
        return _constUnreadableValue;
    }
    return value;
}

bool SaveSystem::IsThisGameHasGameSave(std::string_view key) {
    return Preferences::Instance().HasKey(key);
}

}  // namespace hl
