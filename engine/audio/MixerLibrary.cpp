/*
 * Binds the SDL_mixer functions into one static table on the first Get() and returns that same
 * result on each later call.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/LazyLibrary.h"

namespace hl {

const MixerLibrary* MixerLibrary::Get() {
    // The initialiser runs once, so a failure is remembered as well: after a null result, later
    // calls do not try again.
    static const MixerLibrary* bound = []() -> const MixerLibrary* {
        static LazyLibrary library(HIVELARK_MIXER_LIBRARY);
        static MixerLibrary m;
        // Binding stops at the first missing function, and a partly filled table is never handed
        // out.
        const bool isComplete = library.Bind(m.OpenAudio, "Mix_OpenAudio") &&
                                library.Bind(m.CloseAudio, "Mix_CloseAudio") &&
                                library.Bind(m.AllocateChannels, "Mix_AllocateChannels") &&
                                library.Bind(m.QuerySpec, "Mix_QuerySpec") &&
                                library.Bind(m.LoadWAV, "Mix_LoadWAV") &&
                                library.Bind(m.FreeChunk, "Mix_FreeChunk") &&
                                library.Bind(m.HaltChannel, "Mix_HaltChannel") &&
                                library.Bind(m.PlayChannel, "Mix_PlayChannel") &&
                                library.Bind(m.Volume, "Mix_Volume");
        return isComplete ? &m : nullptr;
    }();
    return bound;
}

}  // namespace hl
