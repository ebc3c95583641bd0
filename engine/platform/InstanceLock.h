#pragma once
// One windowed game per data folder: two games saving the same progress would each write what
// they believe and one would lose. The lock is an flock on "hivelark.lock" in the data folder,
// held until the process ends (the system drops it even when the process is killed). Headless
// runs do not take it, so tools and tests with their own folders run side by side.
#include <filesystem>
#include <string>

namespace hl {

class InstanceLock {
public:
    // False with *error when another process holds the lock or it cannot be taken.
    static bool Acquire(const std::filesystem::path& folder, std::string* error);
    static void Release();
};

}  // namespace hl
