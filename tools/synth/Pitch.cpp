/*
 * Note and chord names are turned into MIDI numbers, and those into frequencies. Both parsers
 * share one reader for the letter and accidental, then interpret what is left in their own way: an
 * octave digit for a note, a quality for a chord. Text that fits neither form throws instead of
 * yielding a default pitch.
 */
#include "Pitch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace hivelark::synth {
namespace {

// Semitone of a letter within its octave, C = 0.
int LetterSemitone(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Reads the letter and an optional accidental; returns the semitone and the characters used.
std::pair<int, std::size_t> ReadPitchClass(std::string_view text) {
    // Lower-case letters are rejected too, since LetterSemitone knows only capitals.
    if (text.empty() || LetterSemitone(text[0]) < 0) {
        throw std::invalid_argument("not a note name: " + std::string(text));
    }
    int semitone = LetterSemitone(text[0]);
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        // The result may leave 0 to 11: "Cb" gives -1 and "B#" gives 12, which moves the note into
        // the neighbouring octave once the octave is added.
        semitone += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    return {semitone, used};
}

}  // namespace

double MidiToFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int NoteNameToMidi(std::string_view name) {
    const auto [semitone, used] = ReadPitchClass(name);
    const std::string_view octaveText = name.substr(used);
    // Exactly one digit may follow, so octaves run from 0 to 9 and negative ones can't be written.
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') {
        throw std::invalid_argument("note needs an octave digit: " + std::string(name));
    }
    // "Bb3" has semitone 10, so it becomes (3 + 1) * 12 + 10 = 58.
    return (octaveText[0] - '0' + 1) * 12 + semitone;
}

std::vector<int> Chord::Tones() const {
    std::vector<int> tones;
    for (const int interval : intervals) tones.push_back(rootMidi + interval);
    return tones;
}

std::vector<int> Chord::VoicedFrom(int lowestMidi) const {
    std::vector<int> tones;
    // Whole octaves keep each tone's pitch class. G major on 67 has tones 67, 71 and 74; from 60
    // the last drops to 62, and sorting gives 62, 67, 71.
    for (int tone : Tones()) {
        while (tone < lowestMidi) tone += 12;
        while (tone >= lowestMidi + 12) tone -= 12;
        tones.push_back(tone);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

Chord ParseChord(std::string_view name, int octave) {
    const auto [semitone, used] = ReadPitchClass(name);
    // A "b" right after the letter has already been read as a flat, so only the text behind it
    // counts as quality; an empty rest means major.
    const std::string_view quality = name.substr(used);
    Chord chord;
    chord.rootMidi = (octave + 1) * 12 + semitone;
    if (quality.empty()) {
        chord.intervals = {0, 4, 7};
    } else if (quality == "m") {
        chord.intervals = {0, 3, 7};
    } else if (quality == "sus4") {
        chord.intervals = {0, 5, 7};
    } else if (quality == "7") {
        chord.intervals = {0, 4, 7, 10};
    } else {
        throw std::invalid_argument("unknown chord quality: " + std::string(name));
    }
    return chord;
}

}  // namespace hivelark::synth
