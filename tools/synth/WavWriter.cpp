/*
 * A clip is encoded in memory as a 16-bit PCM WAV, a 44-byte header followed by interleaved
 * frames, and then saved through a temporary file. Encoding comes first, so a clip that is
 * rejected leaves the disk untouched. The target path changes only at the final rename, once the
 * bytes have been written elsewhere.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "SynthTypes.h"

namespace hivelark::synth {
namespace {

// WAV fields are little-endian; writing byte by byte gives that order on any host.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::int16_t Quantise(float sample) {
    // Samples beyond full scale clip instead of wrapping round to the opposite sign. Both ends
    // scale by 32767, so -1 becomes -32767 and -32768 is unused.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(std::clamp(value, -32767L, 32767L));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const Clip& clip) {
    const std::uint16_t channels = clip.IsStereo() ? 2 : 1;
    // The sample loop reads both channels at the same index, so their lengths must match.
    if (clip.IsStereo() && clip.right.size() != clip.left.size()) {
        throw std::runtime_error(clip.fileName + ": channels differ in length");
    }
    // Two bytes per sample: one second of stereo at 44100 Hz takes 176400 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.FrameCount() * channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, hence 36 rather than 44.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, _constSampleRate);
    PutU32(out, _constSampleRate * channels * 2);
    // Bytes per frame: 2 for mono, 4 for stereo.
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t i = 0; i < clip.FrameCount(); ++i) {
        PutU16(out, static_cast<std::uint16_t>(Quantise(clip.left[i])));
        if (clip.IsStereo()) PutU16(out, static_cast<std::uint16_t>(Quantise(clip.right[i])));
    }
    return out;
}

void WavWriter::Write(const std::filesystem::path& path, const Clip& clip) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    std::filesystem::path temporary = path;
    // The temporary sits beside the target, so the rename needn't cross file systems.
    temporary += ".tmp";
    {
        // The enclosing block closes the stream, flushing its buffer, before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Passing the error code keeps a failed removal from throwing in place of the exception
        // below.
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot move clip into place: " + path.string());
    }
}

}  // namespace hivelark::synth
