/*
 * Plays a clip on a mixer channel while keeping its own clock, so playback state also works with
 * no audio device. Play starts the clock and then tries the mixer; isPlaying compares the clock
 * with the clip's length and never asks the mixer. A channel is acquired on first need and counts
 * as owned only while its generation matches the current one, which is tested before it is used or
 * released.
 */
#include "engine/audio/AudioSource.h"


#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Time.h"

namespace hl {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) { ReflectFields(t); }

HL_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _isLooping(other._isLooping),
      _isMuted(other._isMuted),
      _isPlayOnAwake(other._isPlayOnAwake),
      _volume(other._volume) {
    // A copy starts without a channel; if two sources shared one, each could halt or release the
    // other's sound.
    _channel = -1;
}

AudioSource::~AudioSource() {
    if (_channel.value >= 0 && _channelGeneration.value == AudioSystem::generation())
        AudioSystem::ReleaseChannel(_channel);
}

int AudioSource::NativeChannel() {
    if (!AudioSystem::IsDeviceOpen()) return -1;
    // A failed acquire leaves a negative channel, so the next call tries again.
    if (_channel.value < 0 || _channelGeneration.value != AudioSystem::generation()) {
        _channel = AudioSystem::AcquireChannel();
        _channelGeneration = AudioSystem::generation();
    }
    return _channel;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!_clip) return;
    // The clock is set before the channel is checked, so a silent run still reports the clip as
    // playing for its length.
    _isStarted = true;
    _startTime = Time::unscaledTime();
    _playCount = _playCount.value + 1;
    int channel = NativeChannel();
    if (channel < 0) return;
    Mixer().HaltChannel(channel);
    ApplyVolume();
    // The mixer takes -1 as repeat without end and 0 as play once.
    if (Mix_Chunk* chunk = _clip->NativeChunk())
        Mixer().PlayChannel(channel, chunk, _isLooping ? -1 : 0);
}

void AudioSource::Stop() {
    _isStarted = false;
    // Uses the stored channel directly, since NativeChannel could acquire one merely to halt it.
    if (_channel.value >= 0 && _channelGeneration.value == AudioSystem::generation())
        Mixer().HaltChannel(_channel);
}

bool AudioSource::isPlaying() const {
    if (!_isStarted.value || !_clip) return false;
    if (_isLooping) return true;
    // A 2 second clip started at 10.0 is playing at 11.9 and finished at 12.0. One of length 0 is
    // never playing unless it loops.
    return playingTime() < _clip->length();
}

double AudioSource::playingTime() const {
    return _isStarted.value ? Time::unscaledTime() - _startTime.value : 0.0;
}

void AudioSource::SetMute(bool isMuted) {
    _isMuted = isMuted;
    ApplyVolume();
}

void AudioSource::SetLoop(bool isLooping) {
    _isLooping = isLooping;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (_channel.value < 0 || _channelGeneration.value != AudioSystem::generation()) return;
    // Muting sends 0 but keeps _volume, so unmuting restores it. With a maximum of 128, 0.5
    // becomes 64; fractions are cut off.
    Mixer().Volume(_channel, _isMuted ? 0 : static_cast<int>(_volume * MIX_MAX_VOLUME));
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    // Enabling again restarts the clip from its beginning, because OnDisable stopped it.
    if (_isPlayOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (_channel.value >= 0 && _channelGeneration.value == AudioSystem::generation())
        AudioSystem::ReleaseChannel(_channel);
    // Keeps the destructor from releasing the same channel again.
    _channel = -1;
}

void AudioSource::ReflectFields(TypeBuilder<AudioSource> t) {
    // The readers write the fields directly instead of calling the setters, so loading content
    // does not touch the mixer.
    t.Custom("clip",
             [](AudioSource& c, const Json& j, LoadContext& ctx) {
                 return FieldCodec<AudioClipPtr>::Read(j, c._clip, ctx);
             })
        .Custom("loop",
                [](AudioSource& c, const Json& j, LoadContext& ctx) {
                    return FieldCodec<bool>::Read(j, c._isLooping, ctx);
                })
        .Custom("mute",
                [](AudioSource& c, const Json& j, LoadContext& ctx) {
                    return FieldCodec<bool>::Read(j, c._isMuted, ctx);
                })
        .Custom("playOnAwake",
                [](AudioSource& c, const Json& j, LoadContext& ctx) {
                    return FieldCodec<bool>::Read(j, c._isPlayOnAwake, ctx);
                })
        .Custom("volume", [](AudioSource& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<float>::Read(j, c._volume, ctx);
        });
}

}  // namespace hl
