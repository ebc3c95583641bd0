/*
 * Expands chord names and melody strings into flat lists of timed notes for the sequencer. Every
 * function walks the bars in order and offsets its notes by bar * beatsPerBar, so times count in
 * beats from the start of the track and an empty chart or tune gives an empty list.
 */
#include "MusicParts.h"

#include <cmath>

#include "../Pitch.h"

namespace hivelark::synth {

std::vector<NoteEvent> PadPart(const ChordChart& chart, int lowestMidi, double beatsPerBar,
                               float velocity) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chart.size(); ++bar) {
        for (const int tone : ParseChord(chart[bar], 4).VoicedFrom(lowestMidi)) {
            // All tones of a chord share one start and last the full bar, so the next chord begins
            // as this one's length ends.
            notes.push_back({bar * beatsPerBar, beatsPerBar, tone, velocity});
        }
    }
    return notes;
}

std::vector<NoteEvent> ArpeggioPart(const ChordChart& chart, int lowestMidi,
                                    const std::vector<int>& pattern, double stepBeats,
                                    double beatsPerBar, float velocity) {
    std::vector<NoteEvent> notes;
    // Rounding keeps an inexact quotient from losing a step: 4 beats in steps of a third must give
    // 12, not 11.
    const int stepsPerBar = static_cast<int>(std::lround(beatsPerBar / stepBeats));
    for (std::size_t bar = 0; bar < chart.size(); ++bar) {
        std::vector<int> tones = ParseChord(chart[bar], 4).VoicedFrom(lowestMidi);
        // The first voiced tone is repeated an octave higher, so a triad offers indices 0 to 3.
        // The chord must have at least one tone.
        tones.push_back(tones.front() + 12);
        for (int step = 0; step < stepsPerBar; ++step) {
            const double beat = bar * beatsPerBar + step * stepBeats;
            // The tolerance lets steps such as thirds, which do not add up exactly, still count as
            // on the beat.
            const bool isOnBeat = std::fabs(beat - std::round(beat)) < 1e-9;
            // Both lookups wrap: a short pattern repeats within the bar, and index 4 on four tones
            // returns to 0. The pattern must not be empty, nor hold negative indices.
            const int tone =
                tones[static_cast<std::size_t>(pattern[step % pattern.size()]) % tones.size()];
            notes.push_back({beat, stepBeats, tone, velocity * (isOnBeat ? 1.0f : 0.75f)});
        }
    }
    return notes;
}

std::vector<NoteEvent> BassPart(const ChordChart& chart, int lowestMidi,
                                const std::vector<BassStep>& rhythm, double beatsPerBar) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chart.size(); ++bar) {
        Chord root = ParseChord(chart[bar], 4);
        // Reducing the chord to its root before voicing makes front() the root. For G with
        // lowestMidi 40 that is 43, so a step of 7 plays 50.
        root.intervals = {0};
        const int rootMidi = root.VoicedFrom(lowestMidi).front();
        for (const BassStep& step : rhythm) {
            notes.push_back({bar * beatsPerBar + step.beat, step.lengthBeats,
                             rootMidi + step.interval, step.velocity});
        }
    }
    return notes;
}

std::vector<NoteEvent> MelodyPart(const std::vector<std::string>& bars, double stepBeats,
                                  double beatsPerBar, float velocity) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        // Each bar is parsed on its own from its own start beat, so a bar with too many steps
        // overlaps the next one and does not delay it.
        const auto barNotes =
            NoteSequencer::ParseMelody(bars[bar], bar * beatsPerBar, stepBeats, velocity);
        notes.insert(notes.end(), barNotes.begin(), barNotes.end());
    }
    return notes;
}

}  // namespace hivelark::synth
