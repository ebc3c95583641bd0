/*
 * Works out a WAV's playing time by walking its RIFF chunks until the data chunk, without reading
 * the samples. HeaderReader serves small reads from the first 512 bytes and goes back to the file
 * for anything beyond them. The format chunk must come before the data chunk, since the length is
 * counted in its frames. Whatever does not fit, including a read error, ends in an empty result.
 */
#include "engine/audio/WavLength.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace hl {
namespace {

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened before its shift, because 128 or more shifted by 24 would not fit a
    // signed int. Bytes 44 AC 00 00 (hex) give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

// Reads parts of a file by offset. The chunks a WAV's length needs are nearly always in its first
// few hundred bytes, so those are read once: four system calls a clip instead of a stream's dozen.
class HeaderReader {
public:
    HeaderReader() = default;
    HeaderReader(const HeaderReader&) = delete;
    HeaderReader& operator=(const HeaderReader&) = delete;
    ~HeaderReader() {
        if (_fd >= 0) ::close(_fd);
    }

    bool Open(const std::string& path) {
        _fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info{};
        if (_fd < 0 || ::fstat(_fd, &info) != 0) return false;
        _size = info.st_size;
        // A file shorter than the buffer is no failure: _headBytes is then just its length. Only a
        // read error gives -1.
        _headBytes = ReadFully(0, _head, sizeof _head);
        return _headBytes >= 0;
    }
    long long size() const { return _size; }

    // n bytes at `offset`; false if the file ends before them.
    bool Read(long long offset, unsigned char* out, std::size_t n) {
        if (offset < 0) return false;
        if (offset + static_cast<long long>(n) <= _headBytes) {
            std::memcpy(out, _head + offset, n);
            return true;
        }
        return ReadFully(offset, out, n) == static_cast<long long>(n);
    }

private:
    long long ReadFully(long long offset, unsigned char* out, std::size_t n) const {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(_fd, out + got, n - got, static_cast<off_t>(offset + got));
            // A signal can interrupt the read before any byte arrives; the same range is then
            // asked for again.
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return -1;
            // End of file returns a short count, which Read turns into false.
            if (r == 0) break;
            got += static_cast<std::size_t>(r);
        }
        return static_cast<long long>(got);
    }

    int _fd = -1;
    long long _size = 0;
    unsigned char _head[512];
    long long _headBytes = 0;
};

}  // namespace

std::optional<float> PlainWavSeconds(const std::string& path) {
    HeaderReader in;
    if (!in.Open(path)) return std::nullopt;
    unsigned char header[12];
    if (!in.Read(0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint16_t channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool hasFormat = false;
    // Chunks start after the 12-byte RIFF header. Each pass moves at least 8 bytes on, so a file
    // without a data chunk ends the loop when Read runs past its end.
    for (long long at = 12;;) {
        unsigned char chunk[8];
        if (!in.Read(at, chunk, 8)) return std::nullopt;
        const std::uint32_t size = Le32(chunk + 4);
        const long long start = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (hasFormat || size < 16 || !in.Read(start, f, 16)) return std::nullopt;
            const std::uint16_t tag = Le16(f);
            channels = Le16(f + 2);
            rate = Le32(f + 4);
            blockAlign = Le16(f + 12);
            bits = Le16(f + 14);
            const bool isPlain = (tag == kPcm && (bits == 8 || bits == 16 || bits == 32)) ||
                                 (tag == kFloat && bits == 32);
            // A frame must be exactly its samples, such as 2 channels of 16 bits in 4 bytes. This
            // also keeps blockAlign and rate from being zero in the divisions below.
            if (!isPlain || channels == 0 || rate == 0 || blockAlign != channels * (bits / 8))
                return std::nullopt;
            hasFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk longer than the file is one SDL may cut or refuse: left to SDL.
            if (!hasFormat || start + static_cast<long long>(size) > in.size()) return std::nullopt;
            // Drops a trailing part of a frame: 176403 bytes at 4 per frame become 176400, which
            // is 44100 frames, or 1 second at 44100 Hz.
            const std::uint32_t bytes = size / blockAlign * blockAlign;
            const int bytesPerFrame = blockAlign;
            return static_cast<float>(bytes) / bytesPerFrame / static_cast<int>(rate);
        }
        // Chunks are padded to an even length and the size leaves the pad byte out: 5 bytes
        // starting at 44 put the next chunk at 50.
        at = start + size + (size & 1);
    }
}

}  // namespace hl
