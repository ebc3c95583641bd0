/*
 * Chains the CryptoUtil steps: encryption ciphers and then encodes, decryption decodes and then
 * deciphers, and the first step that fails ends the call with no result.
 */
#include "game/core/AESEncryption.h"

#include "engine/platform/CryptoUtil.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {

bool IsUsableKey(std::string_view key) {
    if (key.size() == CryptoUtil::_constAesBlockSize) return true;
    // Never print the passphrase itself.
    Log::Error("encryption passphrase must be 16 bytes; check the passphrase settings");
    return false;
}

}  // namespace

std::optional<std::string> AESEncryption::AesEncrypt(std::string_view str, std::string_view key) {
    // The empty test comes first, so an empty text returns without the error logged for a key of
    // the wrong length.
    if (str.empty() || !IsUsableKey(key)) return std::nullopt;
    const auto cipher = CryptoUtil::Aes128EcbEncrypt(str, key);
    if (!cipher) return std::nullopt;
    return CryptoUtil::Base64Encode(*cipher);
}

std::optional<std::string> AESEncryption::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty() || !IsUsableKey(key)) return std::nullopt;
    const auto cipher = CryptoUtil::Base64Decode(str);
    if (!cipher) return std::nullopt;
    return CryptoUtil::Aes128EcbDecryptKeepPadding(*cipher, key);
}

}  // namespace hl
