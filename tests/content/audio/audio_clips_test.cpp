// The generated sound clips: the catalogue the sound manager reads, the files the synth wrote
// (format, length, headroom, loop seams), playback through the mixer, and that the synth
// writes the same bytes on every run.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

// POSIX leaves this declaration to the program. It stays outside the namespaces so that it names
// the C library's variable, which hands the test's environment to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path _constAudioDir = fs::path(HIVELARK_SOURCE_DIR) / "content" / "audio";

// One row of clips.json. The index counts within its own kind, so an effect and a music track can
// both have index 0.
struct ClipEntry {
    bool isMusic = false;
    int index = 0;
    std::string name;
    std::string file;
};

// The format fields hold what the header says, unchecked; the tests compare them with the expected
// values.
struct WavFile {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // A frame is one sample for each channel: 88200 stereo samples are 44100 frames, or one second
    // at 44100 Hz. Zero channels or a zero rate gives 0 instead of a division by zero.
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
    // Does no bounds check; frame must be below Frames() and channel below channels.
    std::int16_t At(std::size_t frame, int channel) const {
        return samples[frame * channels + channel];
    }
};

// A file that cannot be opened gives an empty vector, which ReadWav rejects as too short. The
// stream-buffer iterators copy raw bytes, whereas istream_iterator would skip whitespace values.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Little-endian, as RIFF requires: bytes 44 AC 00 00 in hex give 44100. The caller makes sure four
// bytes are there. The top byte is cast before shifting because a shift by 24 could run into the
// sign bit of an int.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Walks the RIFF chunks; returns nothing if the file is not a complete WAVE with fmt and data.
std::optional<WavFile> ReadWav(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // The 12-byte header is "RIFF", a 4-byte size that is not checked here, and "WAVE". The length
    // is tested first so the slices stay inside the buffer.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return std::nullopt;
    }
    WavFile wav;
    bool hasFormat = false;
    bool hasData = false;
    // Each chunk starts with a 4-byte tag and a 4-byte size; the loop ends when fewer than 8 bytes
    // remain.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.begin() + at, bytes.begin() + at + 4);
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds means a truncated file, so the whole
        // read fails instead of returning partial audio.
        if (body + size > bytes.size()) return std::nullopt;
        if (tag == "fmt " && size >= 16) {
            wav.format = ReadU16(bytes, body);
            wav.channels = ReadU16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            // Bits per sample sit at offset 14; the byte rate and block align at offsets 8 to 13
            // are passed over.
            wav.bitsPerSample = ReadU16(bytes, body + 14);
            hasFormat = true;
        } else if (tag == "data") {
            // Data is taken as 16-bit samples whatever bitsPerSample says, so the values mean
            // something only for 16-bit files. An odd last byte is ignored.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(ReadU16(bytes, body + i)));
            }
            hasData = true;
        }
        // RIFF chunks start on even offsets: a 5-byte body at offset 20 is followed by one pad
        // byte, and the next chunk begins at 26. Unknown tags are skipped by the same step.
        at = body + size + (size & 1);
    }
    if (!hasFormat || !hasData) return std::nullopt;
    return wav;
}

// Effects come before music whatever their order in the file, which the catalogue test relies on.
// A missing file, broken JSON or a missing key throws, and the running test then fails.
std::vector<ClipEntry> LoadCatalog() {
    std::ifstream file(_constAudioDir / "clips.json");
    const nlohmann::json json = nlohmann::json::parse(file);
    std::vector<ClipEntry> entries;
    for (const char* kind : {"effects", "music"}) {
        for (const nlohmann::json& item : json.at(kind)) {
            entries.push_back({std::string(kind) == "music", item.at("index").get<int>(),
                               item.at("name").get<std::string>(),
                               item.at("file").get<std::string>()});
        }
    }
    return entries;
}

double PeakDbfs(const WavFile& wav) {
    int peak = 0;
    // Widened to int before abs, since 32768, the magnitude of the lowest sample, does not fit in
    // 16 bits.
    for (const std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Full scale is 0 dBFS and half scale, 16384, about -6. The floor of 1 gives silence about -90
    // instead of the logarithm of zero.
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// RMS of the loudest 400 ms stretch (the whole clip if shorter), over all channels.
double LoudestRmsDbfs(const WavFile& wav) {
    const std::size_t window =
        std::min(wav.Frames(), static_cast<std::size_t>(wav.sampleRate * 0.4));
    double loudest = 0.0;
    // The window moves on in steps of 10 ms. At 44100 Hz it is 17640 frames long and advances 441,
    // so neighbouring windows overlap and a loud passage is not missed by falling between two of
    // them.
    for (std::size_t start = 0; start + window <= wav.Frames(); start += wav.sampleRate / 100) {
        double sum = 0.0;
        for (std::size_t i = start * wav.channels; i < (start + window) * wav.channels; ++i) {
            sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
        }
        loudest = std::max(loudest, sum / static_cast<double>(window * wav.channels));
    }
    // loudest is a mean square, not a root, so the factor is 10 instead of 20 and full scale is
    // squared too; the result equals 20 times the logarithm of the RMS.
    return 10.0 * std::log10(std::max(loudest, 1.0) / (32768.0 * 32768.0));
}

// Runs a program without a shell and waits for it; returns its exit status or -1.
int RunProgram(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings in arguments, which outlive the call. The list must end in a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waiting also reaps the child. A child ended by a signal has no exit status and gives -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The synth is built next to the tests: <build>/tests/<this test> and <build>/tools/synth/.
fs::path SynthProgram() {
    // The link names the running test binary, so the synth is found from any working directory:
    // /b/tests/x leads to /b/tools/synth/hivelark_synth.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "tools" / "synth" / "hivelark_synth";
}

}  // namespace

TEST(AudioClipsTest, CatalogueListsEffectsAndMusicInIndexOrder) {
    struct Expected {
        bool isMusic;
        const char* name;
        const char* file;
    };
    const Expected expected[] = {
        {false, "button", "button.wav"},
        {false, "line_finished", "line_finished.wav"},
        {false, "mode_completed", "mode_completed.wav"},
        {false, "level_won", "level_won.wav"},
        {false, "level_lost", "level_lost.wav"},
        {false, "bee_sting", "bee_sting.wav"},
        {false, "hazard_hit", "hazard_hit.wav"},
        {false, "explosion", "explosion.wav"},
        {false, "poison_splash", "poison_splash.wav"},
        {false, "wasp_shoot", "wasp_shoot.wav"},
        {false, "spider_bite", "spider_bite.wav"},
        {false, "spider_drop", "spider_drop.wav"},
        {false, "crocodile_snap", "crocodile_snap.wav"},
        {false, "beetle_lift", "beetle_lift.wav"},
        {true, "menu", "music_menu.wav"},
        {true, "game", "music_game.wav"},
    };
    const std::vector<ClipEntry> entries = LoadCatalog();
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(entries.size(), std::size(expected));
    int nextIndex[2] = {0, 0};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].file);
        EXPECT_EQ(entries[i].isMusic, expected[i].isMusic);
        // The bool picks the counter, so effects and music are numbered separately: after the 14
        // effects, "menu" must be 0 and "game" 1.
        EXPECT_EQ(entries[i].index, nextIndex[entries[i].isMusic]++);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].file, expected[i].file);
    }
}

TEST(AudioClipsTest, EveryClipIsShortOrLongEnoughPcmWithHeadroom) {
    for (const ClipEntry& entry : LoadCatalog()) {
        SCOPED_TRACE(entry.file);
        const fs::path path = _constAudioDir / entry.file;
        ASSERT_TRUE(fs::exists(path)) << "run the hivelark_sounds target to generate it";
        const std::optional<WavFile> wav = ReadWav(path);
        ASSERT_TRUE(wav.has_value()) << "not a complete WAV file";
        // Format tag 1 is uncompressed PCM in the WAV header.
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->sampleRate, 44100);
        EXPECT_EQ(wav->bitsPerSample, 16);
        if (entry.isMusic) {
            EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
            EXPECT_GE(wav->Seconds(), 30.0);
        } else {
            // Effects are mono and last 0.1 to 3 seconds; music may be stereo but must run for at
            // least 30.
            EXPECT_EQ(wav->channels, 1);
            EXPECT_GE(wav->Seconds(), 0.1);
            EXPECT_LE(wav->Seconds(), 3.0);
        }
        // Mastered to about -1 dBFS at most; nothing reaches full scale.
        for (const std::int16_t s : wav->samples) ASSERT_LT(std::abs(static_cast<int>(s)), 32767);
        // -0.9 dBFS is a peak of about 29540 out of 32768, and the lower limit of -12 is about
        // 8230.
        EXPECT_LE(PeakDbfs(*wav), -0.9);
        EXPECT_GE(PeakDbfs(*wav), -12.0) << "far too quiet";
        // Loudness matched: every clip's loudest stretch sits in one comfortable band.
        EXPECT_GT(LoudestRmsDbfs(*wav), -24.0);
        // Peak alone does not tell how loud a clip seems, since one spike can hide a quiet sound.
        // The band from -24 to -8 dBFS means an RMS of roughly 2070 to 13050.
        EXPECT_LT(LoudestRmsDbfs(*wav), -8.0);
    }
}

TEST(AudioClipsTest, MusicFlowsFromItsEndIntoItsStartWithoutAClick) {
    for (const ClipEntry& entry : LoadCatalog()) {
        if (!entry.isMusic) continue;
        SCOPED_TRACE(entry.file);
        const std::optional<WavFile> wav = ReadWav(_constAudioDir / entry.file);
        // Two frames at least are needed: with one there would be no steps to rank and nth_element
        // would have no valid position.
        ASSERT_TRUE(wav.has_value() && wav->Frames() > 1);
        for (int channel = 0; channel < wav->channels; ++channel) {
            // The step across the loop point must look like an ordinary step inside the music.
            std::vector<int> steps;
            for (std::size_t i = 1; i < wav->Frames(); ++i) {
                steps.push_back(std::abs(wav->At(i, channel) - wav->At(i - 1, channel)));
            }
            // The limit is the 99.9th percentile of the steps, not the largest, so one sharp drum
            // hit cannot excuse a bad seam. A mono track of 30 seconds has 1322999 steps and rank
            // 1321676, leaving 1322 steps ranked above the limit.
            const std::size_t rank = steps.size() * 999 / 1000;
            std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
            // Looping plays the first frame straight after the last, so this difference is the
            // jump that is heard.
            const int seam = std::abs(wav->At(0, channel) - wav->At(wav->Frames() - 1, channel));
            EXPECT_LE(seam, steps[rank]) << "channel " << channel;
            // And the track does not start or end on a loud sample.
            EXPECT_LT(std::abs(wav->At(0, channel)), 3277);
            // 3277 is about a tenth of full scale. Two loud ends could match each other and pass
            // the seam check, yet still click when the track starts or stops.
            EXPECT_LT(std::abs(wav->At(wav->Frames() - 1, channel)), 3277);
        }
    }
}

TEST(AudioClipsTest, MixerLoadsAndPlaysEveryClip) {
    // Has to come before SDL starts audio, which is when the driver is chosen. The dummy driver
    // needs no sound hardware; the last argument, 0, keeps a driver already set in the
    // environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const ClipEntry& entry : LoadCatalog()) {
        SCOPED_TRACE(entry.file);
        const std::string path = (_constAudioDir / entry.file).string();
        if (entry.isMusic) {
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            ASSERT_NE(music, nullptr) << Mix_GetError();
            // -1 repeats the track without end, so it must still be playing after the short wait.
            EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
            SDL_Delay(50);
            EXPECT_EQ(Mix_PlayingMusic(), 1);
            // Stopped before it is freed, so the mixer is no longer reading the track when its
            // memory goes.
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            ASSERT_NE(chunk, nullptr) << Mix_GetError();
            // Here -1 asks for any free channel and 0 means no repeats. Halting all channels after
            // each clip keeps one free for the next.
            const int channel = Mix_PlayChannel(-1, chunk, 0);
            EXPECT_NE(channel, -1) << Mix_GetError();
            SDL_Delay(20);
            Mix_HaltChannel(-1);
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioClipsTest, SynthWritesTheSameBytesOnEveryRun) {
    const fs::path synth = SynthProgram();
    ASSERT_TRUE(fs::exists(synth)) << synth;
    const hl::test::TempFolder first("synth");
    const hl::test::TempFolder second("synth");
    ASSERT_EQ(RunProgram({synth.string(), first.Path().string()}), 0);
    ASSERT_EQ(RunProgram({synth.string(), second.Path().string()}), 0);

    std::size_t fileCount = 0;
    for (const ClipEntry& entry : LoadCatalog()) {
        SCOPED_TRACE(entry.file);
        const std::vector<std::uint8_t> a = ReadBytes(first.Path() / entry.file);
        // Two missing files would both read as empty and compare equal, so the first must have
        // content before the comparison counts.
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadBytes(second.Path() / entry.file));
        ++fileCount;
    }
    // Nothing else is written, and no temporary file is left behind.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(fs::directory_iterator(first.Path()), fs::directory_iterator())),
              fileCount);
}

TEST(AudioClipsTest, SynthRefusesMissingOrUnknownArguments) {
    const fs::path synth = SynthProgram();
    ASSERT_TRUE(fs::exists(synth)) << synth;
    const hl::test::TempFolder folder("synth");
    EXPECT_NE(RunProgram({synth.string()}), 0);
    EXPECT_NE(RunProgram({synth.string(), folder.Path().string(), "--only", "no_such_clip.wav"}),
              0);
    // A refused run must leave the output folder untouched: the unknown clip name has to be
    // rejected before anything is written.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}
