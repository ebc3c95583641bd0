/*
 * Keeps named values, each an int or a string, in memory and stores them as one JSON file. Open
 * sets the path and loads, and must come before Save. The setters touch only _values; a successful
 * Save writes them out and then copies them to _savedValues, which answers what was last loaded or
 * saved. A file that cannot be used in full is moved or copied aside, and when that fails
 * _isSaveBlocked makes Save refuse, so the file on disk is not overwritten.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {

constexpr int _constFormatVersion = 1;

std::string ErrnoText() {
    return std::strerror(errno);
}

// "20240501T123456Z": sorts by time and is safe in file names.
std::string UtcStampForFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The JSON value keeps numbers without a sign as unsigned 64-bit, so those are compared as such
// first: 18446744073709551615 read as signed would turn into -1 and pass. 2147483647 is accepted
// and 2147483648 is not; doubles are refused even when whole.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
    }
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Flushing a file does not flush its name: a rename or a new entry survives a power cut only once
// the folder itself is synced. A bare file name has an empty parent path, which stands for the
// current folder.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool isOk = ::fsync(fd) == 0;
    ::close(fd);
    return isOk;
}

}  // namespace

Preferences& Preferences::Instance() {
    static Preferences instance;
    return instance;
}

// False does not mean empty: after partial damage the values that decoded are in place. Both flags
// are reset, so a block caused by an earlier path does not carry over to this one.
bool Preferences::Open(const std::filesystem::path& path) {
    _path = path;
    _values.clear();
    _isSaveBlocked = false;
    _hasSaveFailed = false;
    const bool isLoaded = Load();
    _savedValues = _values;
    return isLoaded;
}

bool Preferences::Load() {
    std::error_code error;
    const auto status = std::filesystem::status(_path, error);
    // No file is the normal first start: empty preferences, and Save is free to create it.
    if (!std::filesystem::exists(status)) return true;
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("preferences path " + _path.string() +
                   " is not a file; values will not be saved there");
        _isSaveBlocked = true;
        return false;
    }

    std::string text, readError;
    if (!ReadTextFile(_path, "preferences file " + _path.string(), text, &readError)) {
        Log::Error(readError + "; values will not be saved there");
        // What the file holds is unknown here, so a later Save must not replace it.
        _isSaveBlocked = true;
        return false;
    }
    nlohmann::json root;
    if (!ParseJsonText(text, _path.string(), root, &readError)) {
        SetAsideDamaged("not valid JSON: " + readError);
        return false;
    }
    if (!root.is_object()) {
        SetAsideDamaged("not a JSON object");
        return false;
    }
    // The range check comes before get<int>, which would otherwise narrow a large number silently.
    // Version 2 sets the file aside whole, while 0 or the text "2" goes on and is only noted as
    // damage.
    const auto version = root.find("version");
    if (version != root.end() && version->is_number_integer() && IsInt32(*version) &&
        version->get<int>() > _constFormatVersion) {
        // Written by a newer game: its values may mean more than this one knows. Keep the file
        // whole for that game and start afresh here.
        SetAside("newer-version", "written by a newer version (" + version->dump() + ")");
        return false;
    }

    // Everything that still decodes is kept; each damaged part is skipped with a warning, and
    // the file as it was is copied aside before the next save replaces it.
    std::vector<std::string> damage;
    if (version == root.end() || *version != _constFormatVersion) damage.push_back("missing or unsupported version");
    for (const auto& [member, value] : root.items()) {
        if (member != "version" && member != "ints" && member != "strings")
            damage.push_back("unknown member \"" + member + "\"");
    }
    // Filled apart from _values and moved over at the end. Integers are read before strings, so
    // when a key is in both sections the integer stays and the string is reported.
    std::map<std::string, Value, std::less<>> values;
    if (root.contains("ints")) {
        const auto& ints = root["ints"];
        if (!ints.is_object()) {
            damage.push_back("\"ints\" is not an object");
        } else {
            for (const auto& [key, value] : ints.items()) {
                if (IsInt32(value))
                    values[key] = value.get<int>();
                else
                    damage.push_back("integer \"" + key + "\" is not a 32-bit integer");
            }
        }
    }
    if (root.contains("strings")) {
        const auto& strings = root["strings"];
        if (!strings.is_object()) {
            damage.push_back("\"strings\" is not an object");
        } else {
            for (const auto& [key, value] : strings.items()) {
                if (!value.is_string())
                    damage.push_back("string \"" + key + "\" is not a string");
                else if (values.contains(key))
                    damage.push_back("key \"" + key + "\" is both an integer and a string");
                else
                    values[key] = value.get<std::string>();
            }
        }
    }
    _values = std::move(values);
    if (damage.empty()) return true;
    std::string reasons;
    for (const auto& d : damage) reasons += (reasons.empty() ? "" : "; ") + d;
    // The file still holds the parts skipped above, and the next Save would lose them, so the copy
    // is made now.
    CopyAsideDamaged(reasons);
    return false;
}

// For a path prefs.json this gives prefs.json.damaged-20240501T123456Z, then the same name with
// -1, -2 and so on while names are taken. The result sits in the same folder, so a rename to it
// never crosses file systems.
std::filesystem::path Preferences::AsideName(const std::string& kind) const {
    const std::string stamp = UtcStampForFileName();
    std::filesystem::path aside = _path.string() + "." + kind + "-" + stamp;
    // Two files set aside within one second keep both.
    for (int n = 1; std::filesystem::exists(aside) && n < 1000; ++n) {
        aside = _path.string() + "." + kind + "-" + stamp + "-" + std::to_string(n);
    }
    return aside;
}

void Preferences::CopyAsideDamaged(const std::string& reason) {
    const std::filesystem::path aside = AsideName("damaged");
    std::error_code error;
    // Without options copy_file reports an error when the target exists, instead of overwriting
    // it. The original stays at _path until a Save replaces it.
    std::filesystem::copy_file(_path, aside, error);
    if (error) {
        Log::Error("preferences file " + _path.string() + " is partly damaged (" + reason +
                   ") and could not be copied aside: " + error.message() +
                   "; values will not be saved there");
        _isSaveBlocked = true;
        return;
    }
    FsyncFolder(_path.parent_path());
    Log::Warning("preferences file " + _path.string() + " was partly damaged (" + reason +
                 "); kept a copy as " + aside.string() + ", the other values are kept");
}

void Preferences::SetAsideDamaged(const std::string& reason) {
    SetAside("damaged", "damaged (" + reason + ")");
}

// Unlike CopyAsideDamaged, this moves the file: on success nothing is left at _path and the next
// Save writes a new one. The values are dropped in either case.
void Preferences::SetAside(const std::string& kind, const std::string& reason) {
    const std::filesystem::path aside = AsideName(kind);
    _values.clear();
    if (std::rename(_path.c_str(), aside.c_str()) != 0) {
        Log::Error("preferences file " + _path.string() + " was " + reason +
                   " and could not be moved aside: " + ErrnoText() +
                   "; values will not be saved there");
        _isSaveBlocked = true;
        return;
    }
    FsyncFolder(_path.parent_path());
    Log::Warning("preferences file " + _path.string() + " was " + reason + "; kept as " +
                 aside.string() + ", starting with empty preferences");
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// A key that holds a string counts as absent here: "5" is not converted, the default is returned.
// GetString treats integers the same way.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

// The new value may change the kind of the key, from string to int, since the map holds one
// variant per key.
void Preferences::SetInt(std::string_view key, int value) {
    const auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    const auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void Preferences::DeleteAll() {
    _values.clear();
}

// Ignores changes made since the last load or successful Save; GetString is the one that sees
// them.
std::string Preferences::SavedString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _savedValues.find(key);
    const std::string* value = it == _savedValues.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasSavedKey(std::string_view key) const {
    return _savedValues.find(key) != _savedValues.end();
}

bool Preferences::Save() {
    // Set first, so that each early return below leaves it true.
    _hasSaveFailed = true;  // until the file is in place
    if (_path.empty()) {
        Log::Error("preferences not saved: no preferences file was opened");
        return false;
    }
    if (_isSaveBlocked) {
        Log::Error("preferences not saved: " + _path.string() +
                   " could not be read or kept aside earlier");
        return false;
    }

    nlohmann::json root = {{"version", _constFormatVersion},
                           {"ints", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    // A key has one value in the map, so it lands in exactly one section and Load will not find it
    // in both.
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value))
            root["ints"][key] = *number;
        else
            root["strings"][key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a string is written as U+FFFD rather than failing the whole save.
    const std::string text =
        root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // A temporary file of its own, created exclusively (mkstemp: O_CREAT | O_EXCL, so a link
    // planted at the name is never followed): two processes saving at once never write into
    // each other's file, and the last rename wins whole.
    std::string tmp = _path.string() + ".tmp-XXXXXX";
    bool isCreated = false;
    // The reason is read before remove, which may overwrite errno. Before mkstemp succeeds there
    // is no file of ours to delete, hence isCreated.
    const auto fail = [&](const std::string& step) {
        const std::string reason = ErrnoText();
        if (isCreated) std::remove(tmp.c_str());
        Log::Error("preferences not saved to " + _path.string() + ": " + step + ": " + reason);
        return false;
    };

    // mkstemp replaces the X's in tmp itself, so from here on tmp names the real file. It is
    // created readable by its owner only; the fchmod below widens that to 0644.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a temporary file next to it");
    isCreated = true;
    ::fchmod(fd, 0644);
    // Once this succeeds the stream owns fd, and fclose closes it; only on failure must it be
    // closed by hand.
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return fail("cannot open " + tmp);
    }
    // The order matters: fflush hands the buffered bytes to the system, then fsync puts them on
    // disk, both before the rename. Renaming earlier could leave an incomplete file under the real
    // name after a power cut.
    const bool isWritten = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                           std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // Kept because fclose, which runs even after a failed write to free the descriptor, may change
    // errno.
    const int writeErrno = errno;
    const bool isClosed = std::fclose(file) == 0;
    if (!isWritten) {
        errno = writeErrno;
        return fail("cannot write " + tmp);
    }
    if (!isClosed) return fail("cannot close " + tmp);
    // The rename swaps the name in one step: a reader finds the old file or the new one, never a
    // mixture. On failure the old file is untouched.
    if (std::rename(tmp.c_str(), _path.c_str()) != 0) return fail("cannot replace the file");
    if (!FsyncFolder(_path.parent_path())) {
        // The new file is in place; only its durability across a power cut is in doubt.
        Log::Warning("preferences saved, but the folder of " + _path.string() +
                     " could not be flushed: " + ErrnoText());
    }
    // Updated only now, so after a failed Save the saved lookups still answer with the earlier
    // values.
    _savedValues = _values;
    _hasSaveFailed = false;
    return true;
}

}  // namespace hl
