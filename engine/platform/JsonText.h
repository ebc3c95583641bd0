#pragma once
// Reading JSON from files without ever throwing: every file the game reads (settings, content,
// preferences) goes through here, so a number too big for a double, a device file that never
// ends or a file far too large is a clear refusal that names the file and the place, never an
// abort. Messages do not echo what was read (a wrong path could point at someone's private file).
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace hl {

// Files the game reads are small; anything bigger than this is not ours.
inline constexpr std::size_t _constMaxJsonFileBytes = 8 * 1024 * 1024;

// Reads a regular file of at most maxBytes. False with *error ("<name>: ...") otherwise.
bool ReadTextFile(const std::filesystem::path& path, const std::string& name, std::string& out,
                  std::string* error, std::size_t maxBytes = _constMaxJsonFileBytes);

// Parses text; false with *error "<name>: line L, column C: <what is wrong>" on any failure
// (syntax, numbers out of range, nesting deeper than _constMaxJsonDepth). With a pick, only what
// it names is kept (see ParseJson in JsonReader.h); the text is checked all the same.
inline constexpr int _constMaxJsonDepth = 64;
bool ParseJsonText(std::string_view text, const std::string& name, nlohmann::json& out,
                   std::string* error, const nlohmann::json* pick = nullptr);

// Both of the above.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& name, nlohmann::json& out,
                  std::string* error, std::size_t maxBytes = _constMaxJsonFileBytes);
// ReadJsonFile keeping only what pick names: a big file read for a few of its fields.
bool ReadPickedJsonFile(const std::filesystem::path& path, const std::string& name,
                        const nlohmann::json& pick, nlohmann::json& out, std::string* error);

// JSON text of a value for messages and logs; invalid UTF-8 is shown as U+FFFD.
std::string DumpForDisplay(const nlohmann::json& value, int indent = -1);

}  // namespace hl
