#include "engine/platform/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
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

// The parser's own description without its "last read: '...'" echo.
std::string Describe(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    if (auto echo = what.find("; last read"); echo != std::string::npos) what.resize(echo);
    if (auto quote = what.find(" parsing '"); quote != std::string::npos) what.resize(quote);
    // The place is given by the caller in the same words for every kind of error.
    if (what.rfind("parse error at line ", 0) == 0)
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    return what;
}

// Calls visit(i) for every byte outside string literals, until it returns false; the index of
// that byte, or text.size().
template <typename Visit>
std::size_t FindOutsideStrings(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            if (!visit(i)) return i;
            continue;
        }
        // A string literal: on to its closing quote, the first one not escaped (after an even
        // run of backslashes). Content is mostly strings, so this jump is most of the scan.
        for (;;) {
            const void* quote = std::memchr(text.data() + i + 1, '"', text.size() - i - 1);
            if (!quote) return text.size();
            i = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
            std::size_t backslashes = 0;
            while (text[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) break;
        }
    }
    return text.size();
}

// Where the parser met a number too big for a double (it does not say): the first number token
// that strtod cannot hold.
std::size_t FirstOverflowingNumber(std::string_view text) {
    std::size_t skipTo = 0;
    return FindOutsideStrings(text, [&](std::size_t i) {
        if (i < skipTo || !(text[i] == '-' || (text[i] >= '0' && text[i] <= '9'))) return true;
        std::size_t end = i;
        while (end < text.size() && std::string_view("+-0123456789.eE").find(text[end]) !=
                                        std::string_view::npos)
            ++end;
        skipTo = end;
        return !std::isinf(std::strtod(std::string(text.substr(i, end - i)).c_str(), nullptr));
    });
}

// Where the nesting first goes deeper than _constMaxJsonDepth, or text.size().
std::size_t FirstTooDeep(std::string_view text) {
    int open = 0;
    return FindOutsideStrings(text, [&](std::size_t i) {
        if (text[i] == '{' || text[i] == '[') return ++open <= _constMaxJsonDepth;
        if (text[i] == '}' || text[i] == ']') --open;
        return true;
    });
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
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return false;
    };
    try {
        // Nesting is checked on the raw text first, before a deep tree can exhaust the stack of
        // the parser or of whoever walks the tree afterwards.
        if (const std::size_t deep = FirstTooDeep(text); deep < text.size())
            return fail(PlaceOf(text, deep) + ": nested deeper than " +
                        std::to_string(_constMaxJsonDepth) + " levels");
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return fail(PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Describe(e));
    } catch (const nlohmann::json::exception& e) {
        return fail(PlaceOf(text, FirstOverflowingNumber(text)) + ": " + Describe(e));
    }
    return true;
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
