/*
 * Checks AES-128 in ECB mode and Base64 against known pairs of input and output, in both
 * directions. The AES part also pins down how padding is added on encryption and left in place on
 * decryption. The Base64 part ends with input that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/platform/CryptoUtil.h"

namespace hl {
namespace {

// Takes two digits at a time, so "0a10" gives the bytes 10 and 16. An odd last digit is dropped,
// and stoi throws on a pair that starts with no hex digit.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

TEST(CryptoUtilTest, AesAndBase64MatchPublishedVectors) {
    // AES-128 example vector of the AES standard (FIPS-197, appendix C.1).
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("00112233445566778899aabbccddeeff");
    const std::string cipher = FromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(CryptoUtil::Aes128EcbDecryptKeepPadding(cipher, key), plain);
    const auto padded = CryptoUtil::Aes128EcbEncrypt(plain, key);
    ASSERT_TRUE(padded);
    ASSERT_EQ(padded->size(), 32u) << "a full block still gets a block of padding";
    EXPECT_EQ(padded->substr(0, 16), cipher);
    EXPECT_EQ(CryptoUtil::Aes128EcbDecryptKeepPadding(padded->substr(16), key),
              std::string(16, '\x10'));
    EXPECT_FALSE(CryptoUtil::Aes128EcbEncrypt(plain, "short key"));

    // Base64 test vectors of RFC 4648, section 10.
    const std::pair<const char*, const char*> base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : base64) {
        EXPECT_EQ(CryptoUtil::Base64Encode(bytes), text);
        EXPECT_EQ(CryptoUtil::Base64Decode(text), bytes);
    }
    EXPECT_EQ(CryptoUtil::Base64Decode("Zm9v\r\nYmFy"), "foobar");
    // In turn: an incomplete group of four, padding inside a group, three padding signs, a
    // character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(CryptoUtil::Base64Decode(bad)) << bad;
    }
}

}  // namespace
}  // namespace hl
