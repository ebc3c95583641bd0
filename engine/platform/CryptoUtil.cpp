/*
 * Converts byte strings to and from Base64 text and runs AES-128 over them. The two public AES
 * calls settle the input's length first, by padding or by refusing it, then share one routine that
 * checks the key and transforms a copy. Refused input comes back as nullopt, so callers must test
 * the result before using it.
 */
#include "engine/platform/CryptoUtil.h"

// The AES block functions are marked deprecated in OpenSSL 3 in favour of EVP (see RunAes128Ecb).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

#include <algorithm>
#include <cstdint>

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

// AES-128 over whole 16-byte blocks with OpenSSL's block function. EVP would give the same bytes,
// but its first use builds OpenSSL's table of every cipher of every provider: more than the rest
// of a headless round's saving and loading together.
std::optional<std::string> RunAes128Ecb(std::string_view input, std::string_view key,
                                        bool isEncrypting) {
    constexpr std::size_t kBlock = CryptoUtil::_constAesBlockSize;
    if (key.size() != kBlock || input.size() % kBlock != 0) return std::nullopt;
    std::string output(input);
    AES_KEY schedule;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // Decryption needs its own key schedule, so the direction chosen here must match the flag
    // passed for each block below.
    if ((isEncrypting ? AES_set_encrypt_key(keyBytes, 128, &schedule)
                      : AES_set_decrypt_key(keyBytes, 128, &schedule)) != 0)
        return std::nullopt;
    auto* bytes = reinterpret_cast<unsigned char*>(output.data());
    for (std::size_t at = 0; at < output.size(); at += kBlock)
        AES_ecb_encrypt(bytes + at, bytes + at, &schedule, isEncrypting ? AES_ENCRYPT : AES_DECRYPT);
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
            // Going through unsigned char stops a byte of 0x80 or more from sign-extending over
            // the bytes already in the group.
            if (j < count) group |= static_cast<unsigned char>(bytes[i + j]);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // An input of count bytes fills count + 1 digits and "=" takes the rest. The single
            // byte "M" (0x4D) gives group 0x4D0000, digits 19 and 16, hence "TQ==".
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
    // Stops at two, so in "====" the second character is treated as a digit and refused below.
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
    // Padding went in as zero digits to complete the last group, so each "=" left one surplus
    // byte: "TQ==" decodes to 4D 00 00 and is cut to 4D.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> CryptoUtil::Aes128EcbEncrypt(std::string_view plain,
                                                        std::string_view key) {
    // Runs from 1 to 16: 13 bytes gain three bytes of value 3, while 16 bytes gain a whole block
    // of 16s, so the last byte tells how many to strip.
    const std::size_t padding = _constAesBlockSize - plain.size() % _constAesBlockSize;
    std::string padded(plain);
    padded.append(padding, static_cast<char>(padding));
    return RunAes128Ecb(padded, key, true);
}

std::optional<std::string> CryptoUtil::Aes128EcbDecryptKeepPadding(std::string_view cipher,
                                                                   std::string_view key) {
    // RunAes128Ecb would accept an empty input and return an empty string, so emptiness is refused
    // here.
    if (cipher.empty() || cipher.size() % _constAesBlockSize != 0) return std::nullopt;
    return RunAes128Ecb(cipher, key, false);
}

}  // namespace hl
