#pragma once

#include <string_view>
#include <vector>

namespace hivelark::synth {

// Equal temperament, A4 (MIDI 69) = 440 Hz.
double MidiToFrequency(double midi);

// "C4" is MIDI 60; sharps and flats as in "F#5" or "Bb3". Throws std::invalid_argument.
int NoteNameToMidi(std::string_view name);

// A triad (or larger chord) as MIDI notes, lowest first.
struct Chord {
    int rootMidi = 60;
    std::vector<int> intervals;

    std::vector<int> Tones() const;
    // The chord's tones folded into [lowestMidi, lowestMidi + 12), sorted; keeps voicings close.
    std::vector<int> VoicedFrom(int lowestMidi) const;
};

// "G", "Em", "Bm", "F#m", "Dsus4" with the root placed in `octave` (C of that octave = C`octave`).
Chord ParseChord(std::string_view name, int octave);

}  // namespace hivelark::synth
