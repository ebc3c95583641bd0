#include "engine/platform/CryptoUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace hl {
namespace {

constexpr std::string_view _constAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> RunAes128Ecb(std::string_view input, std::string_view key,
                                        bool isEncrypting, bool isPadding) {
    if (key.size() != CryptoUtil::_constAesBlockSize) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr,
                          isEncrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), isPadding ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + CryptoUtil::_constAesBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::string CryptoUtil::Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group <<= 8;
            if (j < count) group |= static_cast<unsigned char>(bytes[i + j]);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            text += j <= count ? _constAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
        }
    }
    return text;
}

std::optional<std::string> CryptoUtil::Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    }
    if (compact.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;

    std::string bytes;
    bytes.reserve(compact.size() / 4 * 3);
    const std::size_t digits = compact.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        int digit = 0;
        if (i < digits) {
            digit = Base64Digit(compact[i]);
            if (digit < 0) return std::nullopt;  // also a "=" before the end
        }
        group = (group << 6) | static_cast<std::uint32_t>(digit);
        if (i % 4 == 3) {
            bytes += static_cast<char>((group >> 16) & 0xff);
            bytes += static_cast<char>((group >> 8) & 0xff);
            bytes += static_cast<char>(group & 0xff);
            group = 0;
        }
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> CryptoUtil::Aes128EcbEncrypt(std::string_view plain,
                                                        std::string_view key) {
    return RunAes128Ecb(plain, key, true, true);
}

std::optional<std::string> CryptoUtil::Aes128EcbDecryptKeepPadding(std::string_view cipher,
                                                                   std::string_view key) {
    if (cipher.empty() || cipher.size() % _constAesBlockSize != 0) return std::nullopt;
    return RunAes128Ecb(cipher, key, false, false);
}

}  // namespace hl
