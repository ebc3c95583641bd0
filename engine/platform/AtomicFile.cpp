/*
 * Replaces a file's contents through a temporary sibling and reads files whole under a size limit,
 * reporting failure by return value, with a reason only from Write.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace hl {

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string* error) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    const auto fail = [&](const std::string& step) {
        if (error) *error = step + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    };
    std::FILE* file = std::fopen(tmp.c_str(), "wb");
    if (!file) return fail("cannot create " + tmp.string());
    // The order matters: fsync covers only what the kernel already holds, so fflush must empty the
    // stdio buffer first.
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                           std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool isClosed = std::fclose(file) == 0;
    if (!isWritten || !isClosed) return fail("cannot write " + tmp.string());
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string());
    const std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.json" has an empty parent, so the current folder is synced
    // instead. Failure here is ignored, as the new file is already in place.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path,
                                            std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // An empty file reads zero bytes successfully and yields an empty string, not nullopt.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

}  // namespace hl
