/*
 * Splits a form body into name and value pairs and decodes them, keeping their order and any
 * repeated names. One bad pair refuses the whole body. The UTF-8 check runs on the decoded text,
 * because escapes can produce any byte.
 */
#include "tools/services/FormDecoder.h"

namespace hl::services {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%41" becomes 4 * 16 + 1 = 65, the letter A. An escape cut short by the end of the text, such as
// "%4", is refused.
std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> DecodeForm(const std::string& body) {
    FormFields fields;
    std::size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop. An empty body gives an empty
    // list, not a failure, and empty pairs as in "a=1&&b=2" are skipped.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos) return std::nullopt;
            // Unescaping comes after the splitting, so an escaped "&" or "=" stays part of its
            // text. Only the first "=" separates: "a=b=c" has the value "b=c".
            auto name = Unescape(pair.substr(0, equals));
            auto value = Unescape(pair.substr(equals + 1));
            if (!name || !value || !IsValidUtf8(*name) || !IsValidUtf8(*value)) return std::nullopt;
            fields.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return fields;
}

// The lead byte gives the number of following bytes, and each of those adds six bits to the code
// point.
bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned int codePoint = 0;
        if (c < 0x80) { i++; continue; }
        else if ((c & 0xE0) == 0xC0) { extra = 1; codePoint = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; codePoint = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; codePoint = c & 0x07; }
        else return false;
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length. It refuses overlong forms: the bytes C0
        // 80 decode to 0, which is below 0x80.
        static constexpr unsigned int kMin[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kMin[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Counts the bytes that do not continue a character, so the two bytes C3 A9 count as one. The
// result is right only for valid UTF-8.
std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) count++;
    return count;
}

}  // namespace hl::services
