#include "engine/platform/JsonText.h"

#include "engine/platform/JsonReader.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace hl {
namespace {

// "line 3, column 7" of a byte offset (1-based, as editors count).
std::string PlaceOf(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool ReadTextFile(const std::filesystem::path& path, const std::string& name, std::string& out,
                  std::string* error, std::size_t maxBytes) {
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return false;
    };
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (!std::filesystem::exists(status)) return fail("file not found");
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    out.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (out.size() > maxBytes)
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    return true;
}

bool ParseJsonText(std::string_view text, const std::string& name, nlohmann::json& out,
                   std::string* error) {
    JsonFault fault;
    if (ParseJson(text, out, fault, _constMaxJsonDepth)) return true;
    if (error) *error = name + ": " + PlaceOf(text, fault.byte) + ": " + fault.what;
    return false;
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& name, nlohmann::json& out,
                  std::string* error, std::size_t maxBytes) {
    std::string text;
    return ReadTextFile(path, name, text, error, maxBytes) && ParseJsonText(text, name, out, error);
}

std::string DumpForDisplay(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hl
