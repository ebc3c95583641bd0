// The music and effects players: play from the start, stop, mute, loop, timed on real time,
// with and without an open mixer (the dummy driver).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EffectsPlayer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Writes a silent 16-bit mono WAV of `seconds` at 22050 Hz.
void WriteWav(const fs::path& path, float seconds) {
    // Half a second gives 11025 samples of two bytes each, so 22050 bytes of data.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
}

// The parameter says whether the mixer is opened. Both runs expect the same results, so a player's
// state cannot depend on having a sound device.
class AudioPlayerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        fs::create_directories(dir / "audio");
        WriteWav(dir / "audio" / "level_won.wav", 0.5f);
        WriteWav(dir / "audio" / "level_lost.wav", 1.0f);
        ::setenv("HIVELARK_CONTENT_DIR", dir.c_str(), 1);
        // The folder's name and the clip files are in place by now; clearing the cache makes the
        // clips load from this folder and not from an earlier test's.
        AudioClip::ClearCache();
        ResetEngineState();
        if (GetParam()) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // tests never need a sound card
            ASSERT_TRUE(AudioSystem::Init());
        }
        object = GameObject::Create("SoundManager");
    }
    void TearDown() override {
        ResetEngineState();
        AudioSystem::Shutdown();
        AudioClip::ClearCache();
        ::unsetenv("HIVELARK_CONTENT_DIR");
    }
    // Steps whole frames of 1/60 s: 0.3 s is 18 frames. Rounding avoids losing a frame when the
    // product comes out just below a whole number.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            RunEngineFrame(1.0 / 60);
    }
    // Must stay above dir, since members are initialised in the order of declaration and dir takes
    // its path from this one.
    hl::test::TempFolder folder{"audio"};
    fs::path dir = folder.Path();
    GameObject* object = nullptr;
};

TEST_P(AudioPlayerTest, EffectPlaysFromTheStartAndEndsAfterItsLength) {
    auto* effects = object->AddComponent<EffectsPlayer>();
    auto won = AudioClip::Load("audio/level_won.wav");
    ASSERT_TRUE(won->IsLoaded());
    EXPECT_NEAR(won->length(), 0.5f, 1e-3);
    EXPECT_EQ(won, AudioClip::Load("audio/level_won.wav"));  // cached

    effects->SetClip(won);
    effects->Play();
    EXPECT_TRUE(effects->isPlaying());
    Run(0.3);
    effects->Play();  // cut off and started again
    EXPECT_EQ(effects->playCount(), 2);
    EXPECT_NEAR(effects->playingTime(), 0, 1e-9);
    // Now 0.7 s after the first Play but only 0.4 s after the second. The clip lasts 0.5 s, so it
    // is still playing only because Play started it over; 0.2 s more takes it past its end.
    Run(0.4);
    EXPECT_TRUE(effects->isPlaying());
    Run(0.2);
    EXPECT_FALSE(effects->isPlaying());

    effects->SetClip(AudioClip::Load("audio/level_lost.wav"));
    effects->Play();
    EXPECT_EQ(effects->currentClip()->name(), "level_lost");
    effects->Stop();
    EXPECT_FALSE(effects->isPlaying());
    // Counts calls to Play, so the effect that was cut off by Stop is included.
    EXPECT_EQ(effects->playCount(), 3);
}

TEST_P(AudioPlayerTest, MusicLoopsOnRealTimeAndMutingKeepsItPlaying) {
    auto* music = object->AddComponent<MusicPlayer>();
    EXPECT_TRUE(music->loop());
    music->SetClip(AudioClip::Load("audio/level_won.wav"));
    music->Play();
    Time::SetTimeScale(0);  // a pause does not stop the music
    music->SetMute(true);
    // Four times the length of the 0.5 s clip, so without looping the music would have ended. The
    // time scale is 0 throughout, so its clock must be real time.
    Run(2.0);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    music->SetMute(false);
    EXPECT_FALSE(music->mute());
    object->SetActive(false);  // a disabled player stops
    EXPECT_FALSE(music->isPlaying());
}

// Loading a file that does not exist still returns a clip object, one that reports itself as not
// loaded. Play counts the request but leaves the player idle.
TEST_P(AudioPlayerTest, MissingClipIsSilentAndHarmless) {
    auto* effects = object->AddComponent<EffectsPlayer>();
    auto missing = AudioClip::Load("audio/nothing_here.wav");
    EXPECT_FALSE(missing->IsLoaded());
    effects->SetClip(missing);
    effects->Play();
    EXPECT_EQ(effects->playCount(), 1);
    EXPECT_FALSE(effects->isPlaying());
}

// Runs the tests above once without the mixer and once with it, and names the two runs "Silent"
// and "Mixer" in place of numbers.
INSTANTIATE_TEST_SUITE_P(SilentAndMixer, AudioPlayerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mixer" : "Silent"; });

}  // namespace
}  // namespace hl
