#pragma once
// Byte-level building blocks over OpenSSL libcrypto: standard Base64 and AES-128 in ECB mode.
// Byte strings are carried in std::string. Keys are exactly 16 bytes; any other length is
// refused (no result) rather than padded or cut.
#include <optional>
#include <string>
#include <string_view>

namespace hl {

class CryptoUtil {
public:
    static constexpr std::size_t _constAesBlockSize = 16;

    // Standard alphabet (A-Z a-z 0-9 + /) with "=" padding, no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    // Strict standard Base64: spaces, tabs and line breaks are ignored; the rest must be a
    // multiple of four characters of the alphabet with at most two "=" at the very end.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // AES-128-ECB with PKCS#7 padding (1 to 16 padding bytes, always at least one).
    static std::optional<std::string> Aes128EcbEncrypt(std::string_view plain,
                                                       std::string_view key);
    // AES-128-ECB decryption that keeps every byte, padding included. cipher must be a
    // non-empty whole number of 16-byte blocks.
    static std::optional<std::string> Aes128EcbDecryptKeepPadding(std::string_view cipher,
                                                                  std::string_view key);
};

}  // namespace hl
