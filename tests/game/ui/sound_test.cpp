// Sound: the two mute switches stored in plain preferences and read back, clips by index, the
// music that a game-scene reload does not restart, and the settings control that pauses play.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/audio/EffectsPlayer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/drawing/InputManager.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/SoundManager.h"
#include "game/ui/SoundUI.h"

namespace hl {
namespace {

// These tests run the sound manager and the settings control on the shipped scene content, reading
// mute flags, clip names and play counts from the audio sources. Each test has its own preferences
// file, and a restart is simulated by resetting the engine while that file stays. The settings
// tests build on the same fixture and add an input manager and the game round, because opening the
// control also touches the game state, the time scale and the permission to draw. Button slides
// are stepped in frames of 1/60 s.
constexpr double kFrame = 1.0 / 60;

void Frames(int n) {
    for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
}

// Returns the first component of type T on an object of that name, inactive ones included, or
// null. The same name can be asked for with different types, as with "Music Button", which is read
// as a Button, an Image and a RectTransform.
template <typename T>
T* Named(const std::string& name) {
    for (T* c : FindObjectsOfType<T>(true))
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-sound-XXXXXX");
        // The X characters are replaced in the string itself, so the folder name is taken from
        // pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        ASSERT_TRUE(Preferences::Instance().Open(File()));
        Preferences::Instance().DeleteAll();
    }
    void TearDown() override {
        ResetEngineState();
        GameSeams::Reset();
        Preferences::Instance().DeleteAll();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    std::filesystem::path File() const { return _folder / "preferences.json"; }

    // The boot scene's long-lived objects from the shipped content.
    static SoundManager* StartApp() {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a pointer.
        EXPECT_TRUE(SpawnSceneContent("scenes/boot_round.json"));
        Frames(1);
        return SoundManager::Instance();
    }

    std::filesystem::path _folder;
};

TEST_F(SoundTest, MuteSwitchesAreStoredOnDiskAndReadBackOnTheNextStart) {
    SoundManager* sound = StartApp();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->MusicAudioSource()->mute());
    EXPECT_FALSE(sound->SfxAudioSource()->mute());

    // The argument picks the player: false flips the music, true the effects.
    sound->MuteUnmuteAudioSource(false);
    EXPECT_TRUE(sound->MusicAudioSource()->mute());
    Preferences fromDisk;
    ASSERT_TRUE(fromDisk.Open(File()));
    // 1 means muted. The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(fromDisk.GetInt("music_val", -1), 1);
    // Flipping one switch writes only its own key.
    EXPECT_FALSE(fromDisk.HasKey("sfx_val"));

    // Closing the app and starting it again: music stays muted, effects stay on.
    ResetEngineState();
    GameSeams::Reset();
    sound = StartApp();
    EXPECT_TRUE(sound->MusicAudioSource()->mute());
    EXPECT_FALSE(sound->SfxAudioSource()->mute());

    // Each call flips the current state: the effects become muted, and the music, muted since
    // before the restart, comes back on and is stored as 0.
    sound->MuteUnmuteAudioSource(true);
    sound->MuteUnmuteAudioSource(false);
    // Opened again to read the file as it is now, not as it was at the first check.
    ASSERT_TRUE(fromDisk.Open(File()));
    EXPECT_EQ(fromDisk.GetInt("sfx_val", -1), 1);
    EXPECT_EQ(fromDisk.GetInt("music_val", -1), 0);
}

TEST_F(SoundTest, EffectsPlayByIndexAndCutEachOtherOff) {
    SoundManager* sound = StartApp();
    sound->PlaySoundEffect(3);
    EXPECT_EQ(sound->SfxAudioSource()->clip()->name(), "level_won");
    EXPECT_TRUE(sound->SfxAudioSource()->isPlaying());
    sound->PlaySoundEffect(4);
    EXPECT_EQ(sound->SfxAudioSource()->clip()->name(), "level_lost");
    // The second effect starts on the same source, so it replaces the first one's clip while the
    // count goes on rising.
    EXPECT_EQ(sound->SfxAudioSource()->playCount(), 2);
    sound->PlaySoundEffect(42);  // no such clip: nothing changes
    EXPECT_EQ(sound->SfxAudioSource()->playCount(), 2);
}

TEST_F(SoundTest, ReloadingTheGameSceneKeepsTheMusicPlaying) {
    SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("Menu"); });
    SceneManager::RegisterScene(2, "Game", [](Scene&) { GameObject::Create("Game"); });
    SoundManager* sound = StartApp();
    // The pointer is used across every scene change below, which relies on the sound manager
    // outliving the scenes.
    AudioSource* music = sound->MusicAudioSource();

    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(music->clip()->name(), "music_menu");
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(music->clip()->name(), "music_game");
    // Taken after the first entry into the game scene, so only later starts of the music count.
    const int plays = music->playCount();

    // Restart and Next reload the game scene through the game manager.
    GameManager::Instance()->EnterScene(2);
    Frames(5);
    GameManager::Instance()->EnterScene(2);
    Frames(5);
    // An unchanged count shows that the music went on; a restart of the same clip would have
    // raised it even though the clip name stayed the same.
    EXPECT_EQ(music->playCount(), plays);
    EXPECT_TRUE(music->isPlaying());

    SceneManager::LoadScene(1);
    Frames(1);
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(music->playCount(), plays + 2);  // menu music, then the game music from its start
}

// The settings control of the shipped game round, over an input manager.
class SettingsControlTest : public SoundTest {
protected:
    // The app is started first, then the input manager is made, and only then the round is
    // spawned, so both exist when the settings control starts in the frame that follows.
    void SetUp() override {
        SoundTest::SetUp();
        StartApp();
        _input = GameObject::Create("InputManager")->AddComponent<InputManager>();
        ASSERT_TRUE(SpawnSceneContent("scenes/game_round.json"));
        Frames(1);
        _control = FindObjectOfType<SoundUI>();
        ASSERT_NE(_control, nullptr);
        _settings = Named<Button>("Settings Button");
        ASSERT_NE(_settings, nullptr);
    }
    GameManager* Manager() { return GameManager::Instance(); }

    InputManager* _input = nullptr;
    SoundUI* _control = nullptr;
    Button* _settings = nullptr;
};

TEST_F(SettingsControlTest, OpeningDuringPlayPausesAndClosingLeavesDrawingOff) {
    Manager()->SetGameState(GameState::Running);
    // Drawing is already off before the control opens, so closing must bring back that state and
    // not simply switch drawing on.
    _input->DisableTouchControls();  // the line has been drawn
    RectTransform* music = Named<RectTransform>("Music Button");
    RectTransform* sfx = Named<RectTransform>("Effects Button");
    // 160 is the button's resting place while the control is closed; open, it sits at 0.
    EXPECT_EQ(music->anchoredPosition().x, 160);

    _settings->Press();
    EXPECT_TRUE(_control->IsInside());
    EXPECT_EQ(Manager()->GameState(), GameState::Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(_input->IsTouchPermitted());
    EXPECT_TRUE(Named<Image>("Settings Backdrop")->gameObject()->activeSelf());
    EXPECT_FALSE(_settings->interactable());

    // The slide runs on real time while the game's time is stopped: 0.75 s in all.
    Frames(30);
    // After 0.5 s the slide is still under way, and the settings button stays locked until it
    // ends.
    EXPECT_FALSE(_settings->interactable());
    EXPECT_LT(sfx->anchoredPosition().x, 150);
    // 46 frames in all, 0.767 s. One frame beyond the exact 45 keeps rounding in the summed time
    // from deciding the result.
    Frames(16);
    EXPECT_TRUE(_settings->interactable());
    EXPECT_NEAR(music->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(sfx->anchoredPosition().x, 0, 1e-3);

    // Closing restores state, time scale and backdrop at once; only the buttons need the 46 frames
    // below to slide back.
    _settings->Press();
    EXPECT_EQ(Manager()->GameState(), GameState::Running);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(_input->IsTouchPermitted());
    EXPECT_FALSE(Named<Image>("Settings Backdrop")->gameObject()->activeSelf());
    Frames(46);
    EXPECT_NEAR(music->anchoredPosition().x, 160, 1e-3);
}

TEST_F(SettingsControlTest, ClosingBeforeTheLineIsDrawnGivesDrawingBack) {
    // The counterpart of the test above: touch is still permitted before opening, so closing has
    // to permit it again and return to Idle instead of Running.
    Manager()->SetGameState(GameState::Idle);
    _settings->Press();
    EXPECT_FALSE(_input->IsTouchPermitted());
    // The second press has to wait for the slide, since the button is not interactable before its
    // end.
    Frames(46);
    _settings->Press();
    EXPECT_EQ(Manager()->GameState(), GameState::Idle);
    EXPECT_TRUE(_input->IsTouchPermitted());
}

TEST_F(SettingsControlTest, MuteButtonsShowTheirPlayersAndFlipThem) {
    Image* music = Named<Image>("Music Button");
    Image* sfx = Named<Image>("Effects Button");
    // Comparing with a fresh Load works because the same path gives an equal sprite.
    EXPECT_EQ(music->sprite(), Sprite::Load("art/ui/button_music_on.svg"));
    EXPECT_EQ(sfx->sprite(), Sprite::Load("art/ui/button_effects_on.svg"));

    // The preferences were cleared, so both players start unmuted and one press mutes.
    Named<Button>("Music Button")->Press();
    EXPECT_TRUE(SoundManager::Instance()->MusicAudioSource()->mute());
    EXPECT_EQ(music->sprite(), Sprite::Load("art/ui/button_music_off.svg"));
    // The effects picture must not follow the music switch.
    EXPECT_EQ(sfx->sprite(), Sprite::Load("art/ui/button_effects_on.svg"));
    Named<Button>("Effects Button")->Press();
    EXPECT_EQ(sfx->sprite(), Sprite::Load("art/ui/button_effects_off.svg"));
    // The button goes through the same stored switch, so the choice also lasts to the next start.
    EXPECT_EQ(Preferences::Instance().GetInt("sfx_val"), 1);
}

}  // namespace
}  // namespace hl
