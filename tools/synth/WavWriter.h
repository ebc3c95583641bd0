#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Clip.h"

namespace hivelark::synth {

// 16-bit PCM RIFF/WAVE at the synth's sample rate, mono or stereo (interleaved).
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const Clip& clip);

    // Writes through a temporary file and renames it into place, so a failed run never leaves
    // a truncated clip behind. Throws std::runtime_error on failure.
    static void Write(const std::filesystem::path& path, const Clip& clip);
};

}  // namespace hivelark::synth
