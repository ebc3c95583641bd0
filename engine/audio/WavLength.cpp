#include "engine/audio/WavLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace hl {
namespace {

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

}  // namespace

std::optional<float> PlainWavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint16_t channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool hasFormat = false;
    for (;;) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
        const std::uint32_t size = Le32(chunk + 4);
        const std::streamoff start = in.tellg();
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (hasFormat || size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return std::nullopt;
            const std::uint16_t tag = Le16(f);
            channels = Le16(f + 2);
            rate = Le32(f + 4);
            blockAlign = Le16(f + 12);
            bits = Le16(f + 14);
            const bool isPlain = (tag == kPcm && (bits == 8 || bits == 16 || bits == 32)) ||
                                 (tag == kFloat && bits == 32);
            if (!isPlain || channels == 0 || rate == 0 || blockAlign != channels * (bits / 8))
                return std::nullopt;
            hasFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk longer than the file is one SDL may cut or refuse: left to SDL.
            if (!hasFormat || start + static_cast<std::streamoff>(size) > fileSize)
                return std::nullopt;
            const std::uint32_t bytes = size / blockAlign * blockAlign;
            const int bytesPerFrame = blockAlign;
            return static_cast<float>(bytes) / bytesPerFrame / static_cast<int>(rate);
        }
        in.seekg(start + size + (size & 1));
        if (!in) return std::nullopt;
    }
}

}  // namespace hl
