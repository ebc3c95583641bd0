#pragma once
// Whole-file writes that never leave a half-written file: write "<file>.tmp", flush and fsync
// it, rename it over the old file, fsync the folder. A failed write keeps the old file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);
    // The whole file, or nothing when it is missing, unreadable or larger than maxBytes.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace hl
