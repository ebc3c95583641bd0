/*
 * Plays clips by index through two audio sources, one for effects and one for music, and keeps a
 * mute switch for each in the preferences. Awake restores the switches and installs the hook
 * through which other game code starts music, and OnDestroy takes the hook away. A mute press
 * changes the source first and then stores the result.
 */
#include "game/ui/SoundManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameSeams.h"

namespace hl {

HL_REGISTER_COMPONENT(SoundManager);

namespace {

// The clip at index, or null (logged) when the list has no such entry.
AudioClipPtr ClipAt(const std::vector<AudioClipPtr>& clips, int index, const char* kind) {
    // With three clips, 0 to 2 are valid; 3 or -1 is logged and gives null, which the callers take
    // as nothing to play.
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        Log::Error(std::string("sound: there is no ") + kind + " clip " + std::to_string(index));
        return nullptr;
    }
    return clips[index];
}

}  // namespace

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.Field("_soundEffectClips", &SoundManager::_soundEffectClips)
        .Field("_soundEffectSource", &SoundManager::_soundEffectSource)
        .Field("_musicClips", &SoundManager::_musicClips)
        .Field("_musicSource", &SoundManager::_musicSource);
}

void SoundManager::Awake() {
    if (!ClaimInstance()) return;
    LoadAudioSourceData();
    GameSeams::playMusic = [](int musicIndex) {
        // The instance is looked up at each call, so the hook holds no pointer to a particular
        // manager.
        if (SoundManager* manager = Instance()) manager->PlayMusic(musicIndex);
    };
}

void SoundManager::OnDestroy() {
    // Only the claimed instance clears the hook; a duplicate being destroyed must not silence the
    // live one.
    if (Instance() == this) GameSeams::playMusic = nullptr;
    Singleton<SoundManager>::OnDestroy();
}

void SoundManager::LoadAudioSourceData() {
    Preferences& store = Preferences::Instance();
    int sfx = store.GetInt(_constSfxKey, 0);
    int music = store.GetInt(_constMusicKey, 0);
    if (AudioSource* source = _soundEffectSource.Get()) source->SetMute(sfx != 0);
    if (AudioSource* source = _musicSource.Get()) source->SetMute(music != 0);
}

void SoundManager::PlaySoundEffect(int sfxIndex) {
    AudioSource* source = _soundEffectSource.Get();
    AudioClipPtr clip = ClipAt(_soundEffectClips, sfxIndex, "sound effect");
    // A bad index leaves the source as it is, so whatever was playing goes on.
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void SoundManager::PlayMusic(int musicIndex) {
    AudioSource* source = _musicSource.Get();
    AudioClipPtr clip = ClipAt(_musicClips, musicIndex, "music");
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void SoundManager::MuteUnmuteAudioSource(bool isSoundEffects) {
    AudioSource* source = isSoundEffects ? _soundEffectSource.Get() : _musicSource.Get();
    if (!source) return;
    source->SetMute(!source->mute());
    SaveAudioSourceData(isSoundEffects, source->mute());
}

void SoundManager::SaveAudioSourceData(bool isSoundEffect, bool isMuted) {
    Preferences& store = Preferences::Instance();
    store.SetInt(isSoundEffect ? _constSfxKey : _constMusicKey, isMuted ? 1 : 0);
    // After a failed write the switch still holds for the sound now playing; only the copy on disk
    // is in doubt.
    if (!store.Save()) Log::Warning("sound: the mute switch could not be written to disk");
}

}  // namespace hl
