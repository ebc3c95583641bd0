#pragma once
// Plays the game's music and sound effects for the whole run of the app: two players, clips by
// index, and a remembered mute switch per player (plain preferences "sfx_val" and "music_val",
// 1 muted, 0 sound on, absent 0). Effects: 2 mode completed, 3 level won, 4 level lost; music:
// 0 menu, 1 game (the game manager picks the music when the active scene changes).
#include <string_view>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"

namespace hl {

class SoundManager : public Singleton<SoundManager> {
public:
    static void Reflect(TypeBuilder<SoundManager>& t);

    static constexpr std::string_view _constSfxKey = "sfx_val";
    static constexpr std::string_view _constMusicKey = "music_val";

    AudioSource* SfxAudioSource() const { return _soundEffectSource.Get(); }
    AudioSource* MusicAudioSource() const { return _musicSource.Get(); }

    // Plays effect sfxIndex from its start; an effect still playing is cut off.
    void PlaySoundEffect(int sfxIndex);
    // Replaces the current music with music musicIndex.
    void PlayMusic(int musicIndex);
    // Flips the mute switch of the effects (true) or the music (false) and stores it.
    void MuteUnmuteAudioSource(bool isSoundEffects);
    // Writes one switch (1 muted, 0 on) and writes the preference store to disk at once.
    void SaveAudioSourceData(bool isSoundEffect, bool isMuted);
    // Mutes each player whose stored switch is not 0.
    void LoadAudioSourceData();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<AudioClipPtr> _soundEffectClips;
    Ref<AudioSource> _soundEffectSource;
    std::vector<AudioClipPtr> _musicClips;
    Ref<AudioSource> _musicSource;
};

}  // namespace hl
