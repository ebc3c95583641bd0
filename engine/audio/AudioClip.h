#pragma once
// A sound (WAV or OGG) loaded by content address, e.g. "audio/level_won.wav"; cached by address.
//
// The clip knows its length without an audio device (WAV headers are read directly), so silent
// runs can time playback. The native sound is decoded for the mixer on first use. A missing or
// unreadable file logs an error naming it and gives a clip that plays as silence of length 0.
#include <memory>
#include <string>

#include "engine/assets/ReflectFwd.h"

struct Mix_Chunk;

namespace hl {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& address);
    static void ClearCache();
    // Frees every cached clip's native sound (the mixer is closing).
    static void ReleaseNativeSounds();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& address() const { return _address; }
    // The file name without folder and extension ("level_won").
    std::string name() const;
    // Seconds; 0 when unknown or missing. An OGG clip's length is known once the mixer decoded it.
    float length() const { return _length; }
    bool IsLoaded() const { return _isLoaded; }
    // The mixer's sound, decoded on first use; null when silent or missing.
    Mix_Chunk* NativeChunk();

private:
    explicit AudioClip(std::string address) : _address(std::move(address)) {}
    void ReadLength();

    std::string _address;
    std::string _path;
    float _length = 0;
    bool _isLoaded = false;
    Mix_Chunk* _chunk = nullptr;
    unsigned _chunkGeneration = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Content files name a clip by its address string; null clears it.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
};

}  // namespace hl
