/*
 * Text patterns become notes timed in beats, and beats become seconds or sample positions only
 * when the notes are played. Parsing is static and knows no tempo, so one parsed pattern can be
 * played at several speeds. Playback hands each note to the caller's voice function and mixes the
 * samples it returns at the note's start.
 */
#include "NoteSequencer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Pitch.h"

namespace hivelark::synth {

NoteSequencer::NoteSequencer(double beatsPerMinute) : _secondsPerBeat(60.0 / beatsPerMinute) {}

double NoteSequencer::BeatsToSeconds(double beats) const {
    return beats * _secondsPerBeat;
}

std::size_t NoteSequencer::BeatToSample(double beat) const {
    // At 120 beats per minute, beat 3 is 1.5 s, which is sample 66150.
    return SecondsToSamples(BeatsToSeconds(beat));
}

std::vector<NoteEvent> NoteSequencer::ParseMelody(std::string_view steps, double startBeat,
                                                  double stepBeats, float velocity) {
    std::vector<NoteEvent> notes;
    bool isHolding = false;
    double beat = startBeat;
    std::size_t position = 0;
    while (position < steps.size()) {
        if (steps[position] == ' ') {
            ++position;
            continue;
        }
        // The last token has no space after it; find then gives npos, which min cuts to the end of
        // the text.
        const std::size_t end = std::min(steps.find(' ', position), steps.size());
        const std::string_view token = steps.substr(position, end - position);
        position = end;
        if (token == ".") {
            // A rest clears the hold, so "C4 - ." throws just as a leading "." does.
            if (!isHolding) throw std::invalid_argument("'.' with no note to hold");
            notes.back().lengthBeats += stepBeats;
        } else if (token == "-") {
            isHolding = false;
        } else {
            notes.push_back({beat, stepBeats, NoteNameToMidi(token), velocity});
            isHolding = true;
        }
        beat += stepBeats;
    }
    return notes;
}

std::vector<NoteEvent> NoteSequencer::ParseHits(std::string_view grid, double startBeat,
                                                double stepBeats) {
    std::vector<NoteEvent> hits;
    for (std::size_t step = 0; step < grid.size(); ++step) {
        if (grid[step] == 'x' || grid[step] == 'o') {
            const float velocity = grid[step] == 'x' ? 1.0f : 0.55f;
            // The index counts spaces too, unlike in ParseMelody: from beat 4 with steps of 0.25,
            // a hit at index 6 starts at beat 5.5.
            hits.push_back({startBeat + stepBeats * step, stepBeats, 0, velocity});
        }
    }
    return hits;
}

void NoteSequencer::Play(const std::vector<NoteEvent>& notes, const NoteVoice& voice,
                         StereoMixBus& bus, float gain, float pan, StereoMixBus* send,
                         float sendGain) const {
    for (const NoteEvent& note : notes) {
        const Samples rendered =
            voice(MidiToFrequency(note.midi), BeatsToSeconds(note.lengthBeats), note.velocity);
        bus.Add(rendered, BeatToSample(note.startBeat), gain, pan);
        // The send level follows the part's own gain, so turning a part down lowers its effect by
        // the same ratio.
        if (send != nullptr)
            send->Add(rendered, BeatToSample(note.startBeat), gain * sendGain, pan);
    }
}

}  // namespace hivelark::synth
