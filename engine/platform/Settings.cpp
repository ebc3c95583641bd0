/*
 * Builds one table of typed settings from three layers: a JSON file, then environment variables,
 * then --set options, each overriding the one before. The file decides which keys exist and what
 * type each has; Override() converts the text of the later layers to that type and records where
 * the value came from. LoadFile() empties the table, so it has to run before the other two. The
 * getters convert between types only where listed and otherwise return the caller's default. Keys
 * listed as secret are masked in Describe() and in the warning about a refused value.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

#ifndef HIVELARK_DEFAULT_CONTENT_DIR
#define HIVELARK_DEFAULT_CONTENT_DIR "content"
#endif

namespace hl {
namespace {

constexpr std::string_view _constSetOption = "--set";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The whole text must be the number: "12px", " 5", "+5" and anything outside int are refused.
// value may already be changed when this returns false, as with "12px", so callers must look at
// the result first.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

// strtod needs a terminated string, which a string_view does not promise, hence the copy. It also
// skips leading spaces and accepts "inf" and "nan", so those are refused separately; "1e999"
// overflows to infinity and fails the same test.
bool ParseDouble(std::string_view text, double& value) {
    const std::string copy(text);
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) return false;
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// Call only for a JSON integer. The unsigned case comes first because a value above the int64
// range would wrap when read as signed: 18446744073709551615 would become -1 and appear to fit.
bool FitsInt(const nlohmann::json& json) {
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= 0x7fffffffu;
    const std::int64_t number = json.get<std::int64_t>();
    return number >= -0x7fffffffLL - 1 && number <= 0x7fffffffLL;
}

bool ParseBool(std::string_view text, bool& value) {
    const std::string lower = Lower(text);
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on")
        value = true;
    else if (lower == "false" || lower == "0" || lower == "no" || lower == "off")
        value = false;
    else
        return false;
    return true;
}

std::string_view SourceName(Settings::Source source) {
    switch (source) {
        case Settings::Source::File:
            return "file";
        case Settings::Source::Environment:
            return "environment";
        case Settings::Source::CommandLine:
            return "command line";
    }
    return "?";
}

}  // namespace

// The load result is dropped, so a missing or broken file still gives a usable object whose
// getters return their defaults. No arguments are passed here: --set options count only after a
// Load() that is given argv.
Settings& Settings::Instance() {
    static Settings instance = [] {
        Settings settings;
        settings.Load(ContentDir() / "settings.json");
        return settings;
    }();
    return instance;
}

std::filesystem::path Settings::ContentDir() { return ContentDirText(); }

// The environment variable wins and is read on every call, and an empty one counts as unset. The
// installed folder is looked for once per process; the built-in default is the last resort.
std::string Settings::ContentDirText() {
    if (const char* env = std::getenv("HIVELARK_CONTENT_DIR"); env && *env) return env;
    // An installed game finds its content next to itself (<prefix>/bin/hivelark and
    // <prefix>/share/hivelark/content), from whatever folder it is started in.
    static const std::string installed = [] {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::string();
        // For /usr/bin/hivelark the two parent steps give /usr, and so
        // /usr/share/hivelark/content.
        const auto content = exe.parent_path().parent_path() / "share" / "hivelark" / "content";
        return std::filesystem::is_directory(content, error) ? content.string() : std::string();
    }();
    if (!installed.empty()) return installed;
    return HIVELARK_DEFAULT_CONTENT_DIR;
}

// "net.retry-count" becomes HIVELARK_NET_RETRY_COUNT. Keys that differ only in case or in ".", "-"
// and "_" share a name, so one variable sets them all.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "HIVELARK_";
    for (char c : key) {
        if (c == '.' || c == '-')
            name += '_';
        else
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// The order of the steps is the order of precedence. A failed file does not stop the later layers,
// and an environment value that is refused is logged but does not change the result.
bool Settings::Load(const std::filesystem::path& file, int argc, const char* const* argv) {
    const bool isFileLoaded = LoadFile(file);
    ApplyEnvironment();
    const bool isCommandLineOk = ApplyCommandLine(argc, argv);
    return isFileLoaded && isCommandLineOk;
}

// Drops everything loaded earlier, overrides included. False does not mean empty: a bad value is
// skipped while the other keys are kept.
bool Settings::LoadFile(const std::filesystem::path& file) {
    _file = file;
    _entries.clear();
    _secrets.clear();

    nlohmann::json root;
    std::string error;
    if (!ReadJsonFile(file, "settings file " + file.string(), root, &error)) {
        Log::Error(error);
        return false;
    }
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) {
        Log::Error("settings file " + file.string() + " has no \"values\" object");
        return false;
    }

    bool isOk = true;
    if (root.contains("secret")) {
        const auto& secret = root["secret"];
        if (!secret.is_array()) {
            Log::Error("settings file " + file.string() + ": \"secret\" must be a list of keys");
            isOk = false;
        } else {
            for (const auto& key : secret) {
                if (key.is_string())
                    _secrets.insert(key.get<std::string>());
                else
                    isOk = false;
            }
        }
    }
    for (const auto& [key, json] : root["values"].items()) {
        Value value;
        // The way a number is written fixes its type for later overrides: 2 is stored as an
        // integer and then refuses "2.5", while 2.0 is stored as a double and accepts it. An
        // integer beyond 32 bits, such as 3000000000, is not a JSON float either, so it ends in
        // the error branch instead of turning into a double.
        if (json.is_boolean())
            value = json.get<bool>();
        else if (json.is_number_integer() && FitsInt(json))
            value = static_cast<int>(json.get<std::int64_t>());
        else if (json.is_number_float())
            value = json.get<double>();
        else if (json.is_string())
            value = json.get<std::string>();
        else {
            Log::Error("settings file " + file.string() + ": \"" + key +
                       "\" must be a string, 32-bit integer, number or boolean");
            isOk = false;
            continue;
        }
        _entries[key] = Entry{std::move(value), Source::File};
    }
    return isOk;
}

// Looks up a variable for each known key, so the environment cannot add keys. Override() therefore
// only replaces an existing entry and inserts nothing into the map during this loop. A variable
// that is set but empty still counts: it empties a string setting and is refused for the other
// types.
void Settings::ApplyEnvironment() {
    for (const auto& [key, entry] : _entries) {
        const std::string name = EnvironmentName(key);
        if (const char* env = std::getenv(name.c_str())) {
            Override(key, env, Source::Environment);
        }
    }
}

// Accepts "--set key=value" and "--set=key=value" and passes over other arguments, which are left
// to the rest of the program. When a key is given twice, the later one wins.
bool Settings::ApplyCommandLine(int argc, const char* const* argv) {
    bool isOk = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view assignment;
        const std::string_view arg = argv[i];
        if (arg == _constSetOption) {
            if (i + 1 >= argc) {
                Log::Error("--set needs key=value");
                return false;
            }
            assignment = argv[++i];
        } else if (arg.starts_with(_constSetOption) && arg.size() > _constSetOption.size() &&
                   arg[_constSetOption.size()] == '=') {
            assignment = arg.substr(_constSetOption.size() + 1);
        } else {
            continue;
        }
        // Only the first "=" splits, so "url=a=b" sets url to "a=b", and "url=" sets it to an
        // empty text.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            // The text may be a secret typed without "=": do not echo it.
            Log::Error("--set needs key=value");
            isOk = false;
            continue;
        }
        // Override() stands before isOk so that && cannot skip it: later options are still applied
        // after one has failed.
        isOk = Override(assignment.substr(0, equals), assignment.substr(equals + 1),
                        Source::CommandLine) &&
               isOk;
    }
    return isOk;
}

// The stored value's type decides how the text is read. An unknown key is kept as text and counts
// as success; GetInt(), GetFloat() and GetBool() parse it when asked.
bool Settings::Override(std::string_view key, std::string_view text, Source source) {
    const auto it = _entries.find(key);
    if (it == _entries.end()) {
        Log::Warning("setting \"" + std::string(key) + "\" from the " +
                     std::string(SourceName(source)) + " is not in " + _file.string() +
                     "; kept as text");
        _entries.emplace(std::string(key), Entry{std::string(text), source});
        return true;
    }
    // Works on a copy, so refused text leaves the entry with its old value and source.
    Value value = it->second.value;
    bool isConverted = true;
    std::string_view typeName;
    if (std::holds_alternative<bool>(value)) {
        bool parsed = false;
        isConverted = ParseBool(text, parsed);
        value = parsed;
        typeName = "a boolean";
    } else if (std::holds_alternative<int>(value)) {
        int parsed = 0;
        isConverted = ParseInt(text, parsed);
        value = parsed;
        typeName = "an integer";
    } else if (std::holds_alternative<double>(value)) {
        double parsed = 0;
        isConverted = ParseDouble(text, parsed);
        value = parsed;
        typeName = "a number";
    } else {
        value = std::string(text);
    }
    if (!isConverted) {
        const std::string shown = IsSecret(key) ? "***" : "\"" + std::string(text) + "\"";
        Log::Warning("setting \"" + std::string(key) + "\" from the " +
                     std::string(SourceName(source)) + " ignored: " + shown + " is not " +
                     std::string(typeName));
        return false;
    }
    it->second = Entry{std::move(value), source};
    return true;
}

bool Settings::Has(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

bool Settings::IsSecret(std::string_view key) const {
    return _secrets.find(key) != _secrets.end();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    const Value& value = it->second.value;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    // The JSON writer gives the short form that reads back as the same double: 0.1 gives "0.1",
    // where std::to_string would give "0.100000".
    return nlohmann::json(std::get<double>(value)).dump();
}

// Text is parsed, but a double or boolean gives the default: a stored 2.5 is not rounded.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    const Value& value = it->second.value;
    int parsed = defaultValue;
    if (const auto* number = std::get_if<int>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value); text && ParseInt(*text, parsed))
        return parsed;
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    const Value& value = it->second.value;
    double parsed = 0;
    if (const auto* number = std::get_if<double>(&value)) return static_cast<float>(*number);
    if (const auto* number = std::get_if<int>(&value)) return static_cast<float>(*number);
    if (const auto* text = std::get_if<std::string>(&value); text && ParseDouble(*text, parsed))
        return static_cast<float>(parsed);
    return defaultValue;
}

// A stored integer 1 gives the default, not true; the text "1" does count as true.
bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    const Value& value = it->second.value;
    bool parsed = false;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* text = std::get_if<std::string>(&value); text && ParseBool(*text, parsed))
        return parsed;
    return defaultValue;
}

// The secret test comes first so that no type of value gets past the mask. value must be the one
// stored under key, because numbers and booleans are looked up again through GetString().
std::string Settings::Shown(std::string_view key, const Value& value) const {
    if (IsSecret(key)) return "***";
    if (const auto* text = std::get_if<std::string>(&value)) return DumpForDisplay(*text);
    return GetString(key);
}

std::string Settings::Describe() const {
    std::string text = "settings (" + _file.string() + "):\n";
    for (const auto& [key, entry] : _entries) {
        text += "  " + key + " = " + Shown(key, entry.value) + "  (" +
                std::string(SourceName(entry.source)) + ")\n";
    }
    return text;
}

}  // namespace hl
