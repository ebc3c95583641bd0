#include "engine/platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hl {
namespace {

// The names of a folder's regular files: one block of text and sorted views into it (filled in
// place, never moved, so the views stay on the block).
struct Folder {
    std::string names;
    std::vector<std::string_view> sorted;

    bool Has(std::string_view name) const { return std::binary_search(sorted.begin(), sorted.end(), name); }
};

struct Listings {
    std::mutex mutex;
    std::unordered_map<std::string, Folder> folders;
};

Listings& State() {
    static auto* state = new Listings();  // never destroyed: may be asked during exit
    return *state;
}

// The kernel's own directory records (getdents64), read into a buffer on the stack: opendir's
// buffer is a large allocation for a folder read once.
struct DirectoryRecord {
    std::uint64_t inode;
    std::int64_t next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

void ReadFolder(const std::string& path, Folder& folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    std::vector<std::size_t> starts;
    alignas(8) char buffer[16 * 1024];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* record = reinterpret_cast<const DirectoryRecord*>(buffer + at);
            if (record->type == DT_REG) {
                starts.push_back(folder.names.size());
                folder.names.append(record->name).push_back('\0');
            }
            at += record->length;
        }
    }
    ::close(fd);
    folder.sorted.reserve(starts.size());
    for (std::size_t start : starts) folder.sorted.emplace_back(folder.names.c_str() + start);
    std::sort(folder.sorted.begin(), folder.sorted.end());
}

bool StatSaysRegular(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool FolderListing::IsRegularFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return StatSaysRegular(path);
    {
        Listings& state = State();
        std::lock_guard lock(state.mutex);
        const std::string folderPath = slash == 0 ? "/" : path.substr(0, slash);
        auto [it, isNew] = state.folders.try_emplace(folderPath);
        if (isNew) ReadFolder(folderPath, it->second);
        if (it->second.Has(std::string_view(path).substr(slash + 1))) return true;
    }
    return StatSaysRegular(path);
}

void FolderListing::Forget() {
    Listings& state = State();
    std::lock_guard lock(state.mutex);
    state.folders.clear();
}

}  // namespace hl
