#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "StereoMixBus.h"

namespace hivelark::synth {

struct NoteEvent {
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    int midi = 60;  // unused by drum voices
    float velocity = 1.0f;
};

// Renders one note: frequency in Hz, held length in seconds, velocity in [0, 1].
using NoteVoice = std::function<Samples(double frequency, double lengthSeconds, double velocity)>;

// Turns written patterns into timed notes and mixes rendered notes onto a bus at a tempo.
class NoteSequencer {
public:
    explicit NoteSequencer(double beatsPerMinute);

    double BeatsToSeconds(double beats) const;
    std::size_t BeatToSample(double beat) const;

    // Melody steps separated by spaces, each `stepBeats` long: a note name ("E5", "F#4")
    // starts a note, "." holds the previous note one more step, "-" is a rest.
    static std::vector<NoteEvent> ParseMelody(std::string_view steps, double startBeat,
                                              double stepBeats, float velocity);

    // Drum grid, one character per step: 'x' a full hit, 'o' a soft hit, anything else silence.
    static std::vector<NoteEvent> ParseHits(std::string_view grid, double startBeat,
                                            double stepBeats);

    // Renders every note once and mixes it onto `bus`, and onto `send` (an effect bus) if given.
    void Play(const std::vector<NoteEvent>& notes, const NoteVoice& voice, StereoMixBus& bus,
              float gain, float pan, StereoMixBus* send = nullptr, float sendGain = 0.0f) const;

private:
    double _secondsPerBeat;
};

}  // namespace hivelark::synth
