#include "engine/platform/JsonText.h"

#include "engine/platform/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
    // The file's own calls (a stream costs more than reading a small file): the kind is checked
    // before opening, so a pipe or a device is never opened, and again on what was opened.
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) return fail("file not found");
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail("cannot be read");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("not a regular file");
    // Room for one byte more than the file held when asked, so the end is seen in one read.
    out.resize(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == out.size()) out.resize(std::min(out.size() * 2, maxBytes + 1));
        const std::size_t asked = out.size() - size;
        const ssize_t got = ::read(fd, out.data() + size, asked);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail("cannot be read");
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
        // A regular file gives less than asked only at its end: once it has given the size it
        // had when opened, a short read is that end, and no further read is needed to see it.
        if (static_cast<std::size_t>(got) < asked && size == static_cast<std::size_t>(info.st_size))
            break;
    }
    out.resize(size);
    return true;
}

bool ParseJsonText(std::string_view text, const std::string& name, nlohmann::json& out,
                   std::string* error, const nlohmann::json* pick) {
    JsonFault fault;
    if (ParseJson(text, out, fault, _constMaxJsonDepth, pick)) return true;
    if (error) *error = name + ": " + PlaceOf(text, fault.byte) + ": " + fault.what;
    return false;
}

namespace {

// Reads and parses with one text buffer kept from file to file (per thread), so the large files
// are not allocated and zeroed again each time; a buffer grown past a mebibyte is let go.
bool ReadAndParse(const std::filesystem::path& path, const std::string& name, nlohmann::json& out,
                  std::string* error, std::size_t maxBytes, const nlohmann::json* pick) {
    static thread_local std::string text;
    const bool read = ReadTextFile(path, name, text, error, maxBytes) &&
                      ParseJsonText(text, name, out, error, pick);
    if (text.capacity() > (std::size_t{1} << 20)) std::string().swap(text);
    return read;
}

}  // namespace

bool ReadJsonFile(const std::filesystem::path& path, const std::string& name, nlohmann::json& out,
                  std::string* error, std::size_t maxBytes) {
    return ReadAndParse(path, name, out, error, maxBytes, nullptr);
}

bool ReadPickedJsonFile(const std::filesystem::path& path, const std::string& name,
                        const nlohmann::json& pick, nlohmann::json& out, std::string* error) {
    return ReadAndParse(path, name, out, error, _constMaxJsonFileBytes, &pick);
}

std::string DumpForDisplay(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hl
