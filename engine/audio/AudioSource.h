#pragma once
// A player of one clip at a time: set a clip, Play() it from the start, Stop(), mute.
//
// Muting silences the output but keeps the clip playing (time runs on), as players on phones
// do. State is kept on the real-time clock, so tests can observe it with or without a device:
// currentClip(), isPlaying(), playCount() (plays from the start), mute().
#include "engine/assets/ReflectFwd.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hl {

class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& t);
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& currentClip() const { return _clip; }
    const AudioClipPtr& clip() const { return _clip; }
    // Setting another clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    // Starts the clip from its beginning; a clip still playing is cut off.
    void Play();
    void Stop();
    bool isPlaying() const;

    bool mute() const { return _isMuted; }
    void SetMute(bool isMuted);
    bool loop() const { return _isLooping; }
    void SetLoop(bool isLooping);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool playOnAwake() const { return _isPlayOnAwake; }
    void SetPlayOnAwake(bool value) { _isPlayOnAwake = value; }

    // How many times Play() started a clip on this player.
    int playCount() const { return _playCount; }
    // Seconds since the last Play(), on the real-time clock.
    double playingTime() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The content fields, shared by the players derived from this one.
    static void ReflectFields(TypeBuilder<AudioSource> t);

    AudioClipPtr _clip;
    bool _isLooping = false;
    bool _isMuted = false;
    bool _isPlayOnAwake = false;
    float _volume = 1;

private:
    void ApplyVolume();
    Transient<int> _channel{-1};
    Transient<unsigned> _channelGeneration;
    Transient<bool> _isStarted;
    Transient<double> _startTime;
    Transient<int> _playCount;
    int NativeChannel();
};

}  // namespace hl
