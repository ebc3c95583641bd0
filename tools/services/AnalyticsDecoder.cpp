/*
 * Turns a request body back into an event in strict steps: Base64, whole cipher blocks,
 * decryption, padding, then the exact JSON shape. The first step that fails ends the decoding with
 * its own message, so no partly filled event is returned. The error pointer is written without a
 * check and must not be null.
 */
#include "tools/services/AnalyticsDecoder.h"

#include <nlohmann/json.hpp>

#include "engine/platform/CryptoUtil.h"

namespace hl::services {
namespace {

// The last byte tells how many bytes to drop, and each of those must hold the same number: a
// 16-byte block ending in 3, 3, 3 leaves 13 bytes. A count of zero, above the block size or above
// the text's length is refused.
std::optional<std::string> StripPkcs7(const std::string& padded) {
    if (padded.empty()) return std::nullopt;
    const auto count = static_cast<unsigned char>(padded.back());
    if (count < 1 || count > CryptoUtil::_constAesBlockSize || count > padded.size())
        return std::nullopt;
    for (std::size_t i = padded.size() - count; i < padded.size(); ++i)
        if (static_cast<unsigned char>(padded[i]) != count) return std::nullopt;
    return padded.substr(0, padded.size() - count);
}

}  // namespace

std::optional<AnalyticsEvent> DecodeAnalyticsBody(const std::string& base64Body,
                                                  const std::string& passphrase,
                                                  std::string* error) {
    auto fail = [&](const char* why) -> std::optional<AnalyticsEvent> {
        *error = why;
        return std::nullopt;
    };
    std::optional<std::string> cipher = CryptoUtil::Base64Decode(base64Body);
    if (!cipher || cipher->empty()) return fail("the body is not Base64");
    if (cipher->size() % CryptoUtil::_constAesBlockSize != 0)
        return fail("the body is not whole AES blocks");
    // The padding is kept so that it can be checked here, which is how most wrong passphrases show
    // themselves.
    std::optional<std::string> padded = CryptoUtil::Aes128EcbDecryptKeepPadding(*cipher, passphrase);
    if (!padded) return fail("the body cannot be decrypted");
    std::optional<std::string> plain = StripPkcs7(*padded);
    if (!plain) return fail("the body does not decrypt with this passphrase");
    // Parsing without exceptions gives a discarded value for bad JSON, which the object test below
    // refuses. The ordered type keeps the properties in the order they were sent.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*plain, nullptr, false);
    if (!json.is_object() || json.size() != 2 || !json.contains("eventName") ||
        !json["eventName"].is_string() || !json.contains("custom_params") ||
        !json["custom_params"].is_object())
        return fail("the body is not {\"eventName\": text, \"custom_params\": {...}}");
    AnalyticsEvent event;
    // The decrypted text is kept as it came, not written out again from the parsed JSON.
    event.body = *plain;
    event.eventName = json["eventName"].get<std::string>();
    for (const auto& [key, value] : json["custom_params"].items()) {
        if (!value.is_string()) return fail("a property value is not text");
        event.properties.emplace_back(key, value.get<std::string>());
    }
    if (event.eventName.empty() || event.properties.empty())
        return fail("an event needs a name and at least one property");
    return event;
}

}  // namespace hl::services
