#pragma once
// The key/value preference store: integer and string values under text keys, kept in memory
// and written to one JSON file only when Save() is called.
//
// File format (UTF-8 JSON; a key holds either an integer or a string, never both):
//   {
//     "version": 1,
//     "ints":    { "sfx_val": 1, "music_val": 0 },
//     "strings": { "comboVal": "q1pZ...==" }
//   }
// Integers are 32-bit signed. A file that does not parse at all is "damaged": it is moved aside
// to "<file>.damaged-<UTC timestamp>", a Warning is logged and the store starts empty. A file
// that parses but has damaged parts (an unknown member, a value of the wrong type or range, a
// key in both maps, a missing version) keeps every value that still decodes; the file as it was
// is copied aside to "<file>.damaged-<UTC timestamp>" first. A file of a newer format version is
// moved aside to "<file>.newer-version-<UTC timestamp>" and the store starts empty. A damaged
// or newer file is never silently overwritten.
//
// Save() is atomic and durable: it writes a temporary file of its own next to the file
// ("<file>.tmp-XXXXXX", created exclusively), flushes and fsyncs it, renames it over the old
// file and fsyncs the folder. On failure it logs, returns false, removes the temporary file and
// keeps both the old file and the values in memory.
//
// Preferences::Instance() is the process-wide store the game uses; the app opens it in the
// data folder (DataDir::PreferencesFile()). Tests construct their own instances.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace hl {

class Preferences {
public:
    static Preferences& Instance();

    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Binds the store to path and loads it (a missing file is an empty store). Returns false
    // when the file existed but could not be used (it is then kept aside or left untouched).
    bool Open(const std::filesystem::path& path);
    const std::filesystem::path& Path() const { return _path; }
    bool IsOpen() const { return !_path.empty(); }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (see above). False when not open or on any I/O failure.
    bool Save();
    // True when the last Save() failed: what the file holds is behind the memory.
    bool HasSaveFailed() const { return _hasSaveFailed; }
    // A string value as the file holds it (the last one loaded or saved), not as in memory.
    std::string SavedString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasSavedKey(std::string_view key) const;

private:
    using Value = std::variant<int, std::string>;

    bool Load();
    void SetAsideDamaged(const std::string& reason);
    void SetAside(const std::string& kind, const std::string& reason);
    void CopyAsideDamaged(const std::string& reason);
    std::filesystem::path AsideName(const std::string& kind) const;

    std::filesystem::path _path;
    std::map<std::string, Value, std::less<>> _values;
    std::map<std::string, Value, std::less<>> _savedValues;  // as in the file
    bool _hasSaveFailed = false;
    // Set when an existing file could neither be read nor moved aside: saving would destroy it.
    bool _isSaveBlocked = false;
};

}  // namespace hl
