// A clip's length read from the WAV header is exactly the one SDL_LoadWAV's data gives, for every
// shipped clip and for the layouts a WAV may have; anything else is left to SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavLength.h"

namespace fs = std::filesystem;

namespace {

// The length the way AudioClip reads it through SDL.
float SdlSeconds(const std::string& path) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &bytes)) return -1;
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    return static_cast<float>(bytes) / bytesPerFrame / format.freq;
}

void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

struct Layout {
    const char* name;
    int tag, channels, rate, bits;
    int dataBytes;      // bytes in the data chunk (a part frame at the end is allowed)
    int listBytes;      // an extra chunk before the data (odd sizes are padded); 0 for none
    int missingBytes;   // bytes the data chunk claims beyond the end of the file
    bool isPlain;
};

std::string WriteWav(const fs::path& folder, const Layout& l) {
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, l.tag, 2);
    Put(body, l.channels, 2);
    Put(body, l.rate, 4);
    Put(body, l.rate * l.channels * l.bits / 8, 4);
    Put(body, l.channels * l.bits / 8, 2);
    Put(body, l.bits, 2);
    if (l.listBytes > 0) {
        body += "LIST";
        Put(body, l.listBytes, 4);
        body += std::string(l.listBytes + (l.listBytes & 1), 'x');
    }
    body += "data";
    Put(body, l.dataBytes + l.missingBytes, 4);
    for (int i = 0; i < l.dataBytes; ++i) body += static_cast<char>(i * 7);
    std::string file = "RIFF";
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    file += body;
    const fs::path path = folder / (std::string(l.name) + ".wav");
    std::ofstream(path, std::ios::binary) << file;
    return path.string();
}

TEST(WavLength, ShippedClipsMatchSdl) {
    int clips = 0;
    for (const auto& entry : fs::directory_iterator(HIVELARK_SOURCE_DIR "/content/audio")) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        const std::optional<float> seconds = hl::PlainWavSeconds(entry.path().string());
        ASSERT_TRUE(seconds.has_value()) << entry.path();
        EXPECT_EQ(*seconds, SdlSeconds(entry.path().string())) << entry.path();
    }
    EXPECT_GT(clips, 10);
}

TEST(WavLength, LayoutsMatchSdlOrAreLeftToIt) {
    const fs::path folder = fs::temp_directory_path() / ("hivelark-wav-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<Layout> layouts = {
        {"mono16", 1, 1, 22050, 16, 22050, 0, 0, true},
        {"stereo8_odd_list", 1, 2, 11025, 8, 3001, 5, 0, true},
        {"part_frame", 1, 2, 44100, 16, 4003, 0, 0, true},
        {"pcm32", 1, 1, 48000, 32, 960, 4, 0, true},
        {"float", 3, 2, 44100, 32, 8000, 0, 0, true},
        {"pcm24", 1, 1, 44100, 24, 900, 0, 0, false},
        {"cut_short", 1, 1, 22050, 16, 1000, 0, 500, false},
        {"adpcm_tag", 2, 1, 22050, 16, 1000, 0, 0, false},
    };
    for (const Layout& l : layouts) {
        const std::string path = WriteWav(folder, l);
        const std::optional<float> seconds = hl::PlainWavSeconds(path);
        EXPECT_EQ(seconds.has_value(), l.isPlain) << l.name;
        if (seconds) EXPECT_EQ(*seconds, SdlSeconds(path)) << l.name;
    }
    std::ofstream(folder / "not_a_wav.wav") << "OggS and more";
    EXPECT_FALSE(hl::PlainWavSeconds((folder / "not_a_wav.wav").string()));
    EXPECT_FALSE(hl::PlainWavSeconds((folder / "absent.wav").string()));
    fs::remove_all(folder);
}

}  // namespace
