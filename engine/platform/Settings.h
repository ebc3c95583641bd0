#pragma once
// The build's settings: string, integer, float and boolean values by key ("store.flavour",
// "window.width", ...), read from content/settings.json:
//
//   {
//     "_comment": "what the file is for",
//     "values": { "store.flavour": "google", "window.width": 540, ... },
//     "secret": [ "prefs.passphrase_progress", ... ]
//   }
//
// Every key can be overridden, the command line winning over the environment and the
// environment over the file:
//   - environment: HIVELARK_ + the key in upper case with dots and dashes as underscores
//     ("window.width" -> HIVELARK_WINDOW_WIDTH);
//   - command line: "--set window.width=720" (or "--set=window.width=720").
// An override is converted to the type the key has in the file; text that does not convert is
// refused with a Warning and the earlier value stays.
//
// Keys listed under "secret" (passphrases, tokens) are never printed: Describe() and every log
// line show them as "***".
//
// Settings::Instance() loads ContentDir()/settings.json and the environment on first use; the
// app reloads it with its command line through Load(file, argc, argv).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace hl {

class Settings {
public:
    enum class Source { File, Environment, CommandLine };

    static Settings& Instance();
    // HIVELARK_CONTENT_DIR when set, else the content folder of the source tree this was built
    // from.
    static std::filesystem::path ContentDir();
    // The same as text (no path is built: content files are named by the hundred).
    static std::string ContentDirText();
    // The environment variable that overrides key: "frame.target_rate" ->
    // HIVELARK_FRAME_TARGET_RATE.
    static std::string EnvironmentName(std::string_view key);

    // The file, then the environment, then "--set" options of argv. False when the file could
    // not be loaded or an option was malformed (both are logged).
    bool Load(const std::filesystem::path& file, int argc = 0, const char* const* argv = nullptr);
    // Replaces every value and secret mark with the file's.
    bool LoadFile(const std::filesystem::path& file);
    void ApplyEnvironment();
    bool ApplyCommandLine(int argc, const char* const* argv);
    // Overrides key with text, converted to the key's type. False (logged) when it does not
    // convert.
    bool Override(std::string_view key, std::string_view text, Source source);

    bool Has(std::string_view key) const;
    bool IsSecret(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    // One line per key, "key = value  (source)", secrets as ***; for --help and the log.
    std::string Describe() const;

private:
    using Value = std::variant<bool, int, double, std::string>;
    struct Entry {
        Value value;
        Source source = Source::File;
    };

    std::string Shown(std::string_view key, const Value& value) const;

    std::filesystem::path _file;
    std::map<std::string, Entry, std::less<>> _entries;
    std::set<std::string, std::less<>> _secrets;
};

}  // namespace hl
