#pragma once
// The functions of SDL_mixer the audio module uses, bound when the audio device is first opened
// (see LazyLibrary): headless runs, which never open it, never load the mixer and its decoders.
// Everything else in the module runs only while the device is open.
#include <SDL_mixer.h>

namespace hl {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    // Loads SDL_mixer the first time; null when it or one of these functions is missing.
    static const MixerLibrary* Get();
};

// The mixer, for code that only runs while the audio device is open (so it is loaded).
inline const MixerLibrary& Mixer() {
    return *MixerLibrary::Get();
}

}  // namespace hl
