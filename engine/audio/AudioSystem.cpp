/*
 * Keeps one process-wide record of the mixer and hands out channel numbers from it. Init binds the
 * mixer library, brings up SDL audio if nobody has, and opens the device; Shutdown takes these
 * down again. While the device is closed AcquireChannel gives -1 and ReleaseChannel returns at
 * once, so callers need no check of their own. The generation moves on at each successful open and
 * each close of an open device, which marks channels and native sounds from before as stale.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/Log.h"

namespace hl {
namespace {
struct MixerState {
    bool isOpen = false;
    // Set only when Init itself started SDL's audio, so Shutdown does not quit a subsystem that
    // other code brought up.
    bool didInitSubsystem = false;
    unsigned generation = 1;
    int allocated = 0;
    std::vector<int> freeChannels;
};
MixerState& M() {
    static MixerState m;
    return m;
}
}  // namespace

bool AudioSystem::Init() {
    MixerState& m = M();
    if (m.isOpen) return true;
    if (!MixerLibrary::Get()) {
        Log::Warning("audio: no sound mixer (SDL_mixer), sound stays silent");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio device, sound stays silent: ") +
                         SDL_GetError());
            return false;
        }
        m.didInitSubsystem = true;
    }
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The subsystem stays up until Shutdown: quitting it here joins SDL's device-watching
        // thread, which sleeps 100 ms at a time, and that wait would land on every boot of a
        // machine without a sound card.
        Log::Warning(std::string("audio: cannot open the mixer, sound stays silent: ") +
                     Mix_GetError());
        return false;
    }
    m.isOpen = true;
    m.generation++;
    m.allocated = 0;
    m.freeChannels.clear();
    Mixer().AllocateChannels(8);
    return true;
}

void AudioSystem::Shutdown() {
    MixerState& m = M();
    // A failed open can still have started the subsystem, so it is quit here too.
    if (!m.isOpen) {
        if (m.didInitSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.didInitSubsystem = false;
        return;
    }
    // Channels halt first, so none is still playing a sound when the clips free theirs, and that
    // happens while the mixer is still open.
    Mixer().HaltChannel(-1);
    AudioClip::ReleaseNativeSounds();
    Mixer().CloseAudio();
    if (m.didInitSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.didInitSubsystem = false;
    m.isOpen = false;
    m.generation++;
    m.allocated = 0;
    m.freeChannels.clear();
}

bool AudioSystem::IsDeviceOpen() {
    return M().isOpen;
}
unsigned AudioSystem::generation() {
    return M().generation;
}

int AudioSystem::AcquireChannel() {
    MixerState& m = M();
    if (!m.isOpen) return -1;
    if (!m.freeChannels.empty()) {
        int c = m.freeChannels.back();
        m.freeChannels.pop_back();
        return c;
    }
    int c = m.allocated++;
    // AllocateChannels(-1) only reports the current count. With 8 channels, the ninth player gets
    // index 8, allocated becomes 9, and the mixer grows to 18.
    if (m.allocated > Mixer().AllocateChannels(-1)) Mixer().AllocateChannels(m.allocated * 2);
    return c;
}

void AudioSystem::ReleaseChannel(int channel) {
    MixerState& m = M();
    if (!m.isOpen || channel < 0 || channel >= m.allocated) return;
    Mixer().HaltChannel(channel);
    // A second release of the same channel must not list it twice, or two players would later
    // share it.
    if (std::find(m.freeChannels.begin(), m.freeChannels.end(), channel) == m.freeChannels.end())
        m.freeChannels.push_back(channel);
}

}  // namespace hl
