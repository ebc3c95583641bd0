// The encrypted-value decoder: any stored text under any passphrase reads as a number or as 1.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "game/core/AESEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the passphrase length, so keys of the wrong size are tried too.
    const std::size_t keyLength = size > 0 ? static_cast<unsigned char>(bytes[0]) % 33 : 16;
    const std::string key = std::string(bytes.substr(0, std::min(keyLength, bytes.size()))) +
                            std::string(keyLength > bytes.size() ? keyLength - bytes.size() : 0, 'k');
    const std::string_view stored = bytes.substr(std::min(keyLength, bytes.size()));
    AESEncryption::AesDecrypt(stored, key);
    if (auto encrypted = AESEncryption::AesEncrypt(stored, key)) {
        auto back = AESEncryption::AesDecrypt(*encrypted, key);
        if (key.size() == 16 && (!back || back->substr(0, stored.size()) != stored)) std::abort();
    }
    return 0;
}
