#pragma once
// The audio output: SDL_mixer when a device can be opened, otherwise a silent stand-in.
//
// Players keep their own state (clip, playing, muted, how often played) on the engine's real-time
// clock, so a headless run behaves exactly like one with sound, only silent: isPlaying() turns
// false when the clip's length has passed in real time, whether or not a device exists.
// The app calls Init() once after SDL_Init; tests and headless runs may skip it or run it with
// SDL_AUDIODRIVER=dummy.
namespace hl {

class AudioSystem {
public:
    // Opens the mixer (44.1 kHz stereo). False, with a warning, when no device can be opened;
    // playback then stays silent.
    static bool Init();
    // Stops everything, frees the clips' native sounds and closes the mixer.
    static void Shutdown();
    static bool IsDeviceOpen();

    // A mixer channel for one player, or -1 when silent. Channels are reused after Release.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);

    // Changes with every Init/Shutdown so clips know when to reload their native sound.
    static unsigned generation();
};

}  // namespace hl
