#pragma once
// Helpers shared by the fuzz targets: the loaders read real files, so each input is written to
// a file of its own in a private folder (in memory where /dev/shm exists).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace hl::fuzz {

// The fuzzer's scratch folder (new for every run), removed when the fuzzer exits.
class ScratchFolder {
public:
    explicit ScratchFolder(std::filesystem::path path) : _path(std::move(path)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline const std::filesystem::path& Folder() {
    static const ScratchFolder folder = [] {
        Log::SetMinLevel(LogLevel::Error);
        Log::SetSink([](LogLevel, std::string_view) {});  // refusals are expected, and many
        std::string pattern = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm")
                                                                    : std::filesystem::temp_directory_path().string()) +
                              "/hivelark-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return ScratchFolder(pattern);
    }();
    return folder.Path();
}

inline std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return file;
}

}  // namespace hl::fuzz
