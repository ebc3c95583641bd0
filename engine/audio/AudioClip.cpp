/*
 * Loads sounds by address into a shared cache and decodes them for the mixer only when a source
 * needs one. Load checks the file and measures its length without a device; NativeChunk does the
 * decoding and fills in a length still unknown. A decoded chunk is tied to the audio generation it
 * was made in and is reused or freed by its clip only while that generation is current.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/WavLength.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Divides the byte count by bytes per frame, then by frames per second. For 16-bit stereo at 44100
// Hz, 176400 bytes / 4 / 44100 gives 1 second. The device's format is used because the mixer
// converts chunks to it on loading.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mixer().QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / bytesPerFrame / freq : 0.0f;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& address) {
    auto& cache = Cache();
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip(new AudioClip(address));
    clip->_path = ContentLoader::ResolvePathText(address);
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; it counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(clip->_path, ec)) {
        Log::Error("audio: clip not found: " + address);
    } else {
        clip->_isLoaded = true;
        clip->ReadLength();
    }
    // Missing files are cached too, so repeated loads return the same silent clip without logging
    // again.
    cache[address] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere live on, but a later Load of the same address makes a separate
    // clip.
    Cache().clear();
}

void AudioClip::ReleaseNativeSounds() {
    for (auto& [address, clip] : Cache()) {
        if (clip->_chunk) Mixer().FreeChunk(clip->_chunk);
        // Cleared so that the destructor cannot free the chunk a second time.
        clip->_chunk = nullptr;
    }
}

AudioClip::~AudioClip() {
    if (_chunk && _chunkGeneration == AudioSystem::generation()) Mixer().FreeChunk(_chunk);
}

std::string AudioClip::name() const {
    return std::filesystem::path(_address).stem().string();
}

void AudioClip::ReadLength() {
    // The cheap route comes first; SDL_LoadWAV below reads all the sample data just to count it.
    if (const std::optional<float> seconds = PlainWavSeconds(_path)) {
        _length = *seconds;
        return;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(_path.c_str(), &format, &buffer, &bytes)) return;  // not a WAV: known later
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (bytesPerFrame > 0 && format.freq > 0)
        _length = static_cast<float>(bytes) / bytesPerFrame / format.freq;
    SDL_FreeWAV(buffer);
}

Mix_Chunk* AudioClip::NativeChunk() {
    if (!_isLoaded || !AudioSystem::IsDeviceOpen()) return nullptr;
    // A chunk from another generation is not reused: the file is decoded again and stamped with
    // the current one.
    if (_chunk && _chunkGeneration == AudioSystem::generation()) return _chunk;
    _chunk = Mixer().LoadWAV(_path.c_str());
    _chunkGeneration = AudioSystem::generation();
    if (!_chunk) {
        Log::Error("audio: cannot decode " + _address + ": " + Mix_GetError());
        return nullptr;
    }
    if (_length <= 0) _length = ChunkSeconds(_chunk);
    return _chunk;
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& out,
                                                  LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected an audio clip address (string)");
    // A missing file does not refuse the content, since Load returns a silent clip rather than
    // null.
    out = AudioClip::Load(j.get<std::string>());
    return true;
}

}  // namespace hl
