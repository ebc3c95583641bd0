/*
 * Holds an exclusive flock through one open descriptor; closing it drops the lock, while the file
 * itself stays on disk.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hl {
namespace {
int g_lockFd = -1;
}  // namespace

bool InstanceLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    // Once the lock is held, further calls succeed without looking at folder.
    if (g_lockFd >= 0) return true;
    const std::filesystem::path file = folder / "hivelark.lock";
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
    // lock after it ends. O_NOFOLLOW refuses a symbolic link.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int code = errno;
        ::close(fd);
        if (error)
            *error = code == EWOULDBLOCK
                         ? "Hivelark is already running with the data folder " + folder.string() +
                               ". Close it first: two games would overwrite each other's progress."
                         : "cannot lock " + file.string() + ": " + std::strerror(code);
        return false;
    }
    g_lockFd = fd;
    return true;
}

void InstanceLock::Release() {
    if (g_lockFd < 0) return;
    ::close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace hl
