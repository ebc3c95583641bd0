#pragma once
// The string encryption of saved values and of the analytics body: AES-128 in ECB mode with
// PKCS#7 padding over the UTF-8 bytes of the text, keyed directly by the UTF-8 bytes of a
// 16-character passphrase (no hashing, no IV), written as standard Base64. Saved values must stay
// readable across versions, so this format never changes.
#include <optional>
#include <string>
#include <string_view>

namespace hl {

class AESEncryption {
public:
    // Base64 of the cipher bytes; one block (24 characters) for texts of up to 15 bytes.
    // No result for an empty text or a passphrase that is not 16 bytes.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // The decrypted bytes with the padding left in place (the value 12 comes back as "12"
    // followed by fourteen bytes of 0x0E). No result for an empty text, text that is not
    // Base64, a length that is not whole 16-byte blocks, or a passphrase that is not 16 bytes.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key);
};

}  // namespace hl
