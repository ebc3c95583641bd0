#pragma once
// application/x-www-form-urlencoded bodies: "name=value&..." with "+" for spaces and %XX
// escapes. Malformed escapes and text that is not UTF-8 are refused.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hl::services {

using FormFields = std::vector<std::pair<std::string, std::string>>;

std::optional<FormFields> DecodeForm(const std::string& body);
bool IsValidUtf8(const std::string& text);
// The UTF-8 code points in text.
std::size_t CountCharacters(const std::string& text);

}  // namespace hl::services
