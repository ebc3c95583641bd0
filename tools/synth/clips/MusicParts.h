#pragma once

#include <string>
#include <vector>

#include "../NoteSequencer.h"

// Accompaniment parts written from a chord chart (one chord per bar), shared by both tracks.
namespace hivelark::synth {

using ChordChart = std::vector<std::string>;

struct BassStep {
    double beat;  // within the bar
    double lengthBeats;
    int interval;  // semitones above the chord root: 0 root, 7 fifth, 12 octave
    float velocity;
};

// Whole-bar chords voiced close together upwards from `lowestMidi`.
std::vector<NoteEvent> PadPart(const ChordChart& chart, int lowestMidi, double beatsPerBar,
                               float velocity);

// Broken chords: `pattern` indexes the voiced chord tones plus the root an octave up; steps on
// the beat are played a little louder.
std::vector<NoteEvent> ArpeggioPart(const ChordChart& chart, int lowestMidi,
                                    const std::vector<int>& pattern, double stepBeats,
                                    double beatsPerBar, float velocity);

// The same bass rhythm in every bar, on each bar's chord root (placed from `lowestMidi` up).
std::vector<NoteEvent> BassPart(const ChordChart& chart, int lowestMidi,
                                const std::vector<BassStep>& rhythm, double beatsPerBar);

// One melody pattern per bar (see NoteSequencer::ParseMelody), bars laid end to end.
std::vector<NoteEvent> MelodyPart(const std::vector<std::string>& bars, double stepBeats,
                                  double beatsPerBar, float velocity);

// A drum grid per bar; `gridForBar` returns the grid of bar `bar`.
template <typename GridForBar>
std::vector<NoteEvent> DrumPart(int bars, double stepBeats, double beatsPerBar,
                                GridForBar gridForBar) {
    std::vector<NoteEvent> hits;
    for (int bar = 0; bar < bars; ++bar) {
        const auto barHits =
            NoteSequencer::ParseHits(gridForBar(bar), bar * beatsPerBar, stepBeats);
        hits.insert(hits.end(), barHits.begin(), barHits.end());
    }
    return hits;
}

}  // namespace hivelark::synth
