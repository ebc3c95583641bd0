#pragma once
// Encrypted integers in the preference store (Preferences::Instance()): level progress per mode,
// the chosen skin, the rated flag. Each value is stored as the string AESEncryption::AesEncrypt
// gives for its decimal text, under a passphrase the caller takes from the settings
// (EncryptedPreferences has the setting keys). The store is written to disk after every save.
#include <string>
#include <string_view>

namespace hl {

class SaveSystem {
public:
    // Encrypts the decimal text of valueToSave under key and writes the store to disk at once.
    // Refuses (false, logged, nothing stored) a negative value, since reading drops the sign,
    // and a passphrase that is not 16 bytes. Also false when the store could not be written;
    // the value then stays in memory for the next save.
    static bool SaveValue(int valueToSave, std::string_view key, std::string_view encryptionKey);
    // The integer stored under key: its decrypted text, keeping only the digits 0-9 (which drops
    // the padding), read as a 32-bit integer. 1 when the key is absent, the text cannot be
    // decrypted, no digit is left, or the number does not fit. Nothing is written back.
    static int LoadValue(std::string_view key, std::string_view decryptionKey);
    // True when the store holds any value under key; callers then choose their own default.
    static bool IsThisGameHasGameSave(std::string_view key);
    // LoadValue of what the preferences file holds, which is behind memory after a failed save
    // (a read-only data folder); 1 when the file has no such key.
    static int LoadValueOnDisk(std::string_view key, std::string_view decryptionKey);

private:
    static int Decode(std::string_view key, const std::string& stored, std::string_view decryptionKey);
};

}  // namespace hl
