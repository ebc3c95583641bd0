/*
 * Renders the three end-of-game stings onto a stereo bus and passes each through FinishJingle,
 * which adds room sound and returns a mono effect clip. The two fanfares place notes in beats
 * through a sequencer, and layer extra hits by converting beats to samples or seconds. The losing
 * sting instead builds its four notes directly with RenderWahNote and places them in seconds.
 */
#include <cmath>

#include "../BiquadFilter.h"
#include "../DrumVoices.h"
#include "../Envelope.h"
#include "../NoiseGenerator.h"
#include "../NoteSequencer.h"
#include "../Oscillator.h"
#include "../Pitch.h"
#include "../StereoReverb.h"
#include "../TonalVoices.h"
#include "ClipFamilies.h"

// Short musical stings in C major; both fanfares end on a bright C chord.
namespace hivelark::synth {
namespace {

// One beat lasts 0.4 s at this tempo.
constexpr double _constJingleTempo = 150.0;

// Mixes the dry jingle with a little room and folds it to mono.
Clip FinishJingle(const char* fileName, const StereoMixBus& dry, float roomAmount) {
    // The whole dry mix feeds the reverb, so this has to run after the last note has been added.
    StereoReverb room(0.55, 0.35);
    const StereoMixBus wet = room.Process(dry);
    Samples mono(dry.Length());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // Halving the sum averages the channels, so a centred sound keeps its level. With 0.4 on
        // both dry channels, 0.2 on both wet ones and roomAmount 0.35, the result is 0.4 + 0.07 =
        // 0.47.
        mono[i] = 0.5f * (dry.Left()[i] + dry.Right()[i]) +
                  roomAmount * 0.5f * (wet.Left()[i] + wet.Right()[i]);
    }
    return {fileName, ClipKind::Effect, mono, {}};
}

// One "wah" of a muted trombone: a reedy tone through a resonant low-pass that opens and closes.
// The last, long note sags in pitch and wobbles.
Samples RenderWahNote(double frequency, double lengthSeconds, bool isLast) {
    const AdsrShape shape{0.03, 0.1, 0.85, 0.09};
    // The buffer includes the release, so the note can fade after lengthSeconds instead of being
    // cut off.
    Samples out(SecondsToSamples(lengthSeconds + shape.release));
    BiquadFilter mouth;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SampleToSeconds(i);
        double pitch = frequency;
        // Half a sine opens the mouth and closes it again by the end of the note. The clamp keeps
        // it closed during the release; without it the sine would go negative and pull the cutoff
        // below 320 Hz.
        double opening = std::sin(_constPi * std::min(1.0, t / lengthSeconds));
        if (isLast) {
            // The sag starts at 0.35 s and reaches 1.2 semitones at the end of the note, a factor
            // of 2^-0.1 or about 0.933, so 247 Hz sinks to about 230 Hz. A last note therefore has
            // to be longer than 0.35 s.
            pitch *= std::pow(2.0, -1.2 * AttackRamp(t - 0.35, lengthSeconds - 0.35) / 12.0);
            pitch *= 1.0 + 0.012 * AttackRamp(t - 0.3, 0.15) * std::sin(_constTwoPi * 5.0 * t);
            // The last note pulses 2.5 times a second between 0.2 and 1.0, then closes over its
            // final 40 percent, instead of making a single wah.
            opening = AttackRamp(t, 0.12) * (0.6 + 0.4 * std::sin(_constTwoPi * 2.5 * t)) *
                      ReleaseRamp(t, lengthSeconds * 0.6, lengthSeconds * 0.4);
        }
        const double step = pitch / _constSampleRate;
        phase = WrapPhase(phase + step);
        // The cutoff follows the opening in steps of 16 samples, which saves recomputing the
        // filter for each sample. Index 0 passes the test, so the filter is set before its first
        // use.
        if (i % 16 == 0) mouth.SetLowPass(320.0 + 1500.0 * opening, 3.5);
        const float reed = 0.6f * SawAt(phase, step) + 0.4f * SquareAt(phase, step);
        out[i] = static_cast<float>(0.5 * Adsr(t, lengthSeconds, shape)) * mouth.Process(reed);
    }
    return out;
}

// A sparkle run of bells, `spacing` seconds apart.
void AddSparkle(StereoMixBus& bus, const char* const* notes, int count, double start,
                double spacing, float gain) {
    // Later bells are struck more softly: 0.8, 0.72, 0.64 and so on. `count` must not exceed the
    // length of `notes`.
    for (int n = 0; n < count; ++n) {
        const Samples bell = RenderBell(MidiToFrequency(NoteNameToMidi(notes[n])), 0.8 - 0.08 * n);
        bus.Add(bell, SecondsToSamples(start + spacing * n), gain, 0.0f);
    }
}

}  // namespace

Clip RenderLevelWonClip() {
    const NoteSequencer seq(_constJingleTempo);
    StereoMixBus dry(SecondsToSamples(1.7), false);
    NoiseGenerator noise(0x0307u);
    const NoteVoice marimba = [&noise](double f, double, double v) {
        return RenderMarimba(f, v, noise);
    };
    const NoteVoice pluck = [&noise](double f, double l, double v) {
        return RenderPluck(f, l, v, 0.8, noise);
    };
    const NoteVoice brass = [](double f, double l, double v) { return RenderBrass(f, l, v); };

    // Steps of a quarter beat last 0.1 s, so the top C6 starts at 0.3 s, one step before the
    // chord, sparkle and cymbal at beat 1 (0.4 s).
    const auto run = NoteSequencer::ParseMelody("C5 E5 G5 C6 . . . . .", 0.0, 0.25, 0.9f);
    seq.Play(run, marimba, dry, 0.8f, 0.0f);
    seq.Play(run, pluck, dry, 0.15f, 0.0f);
    // One single-note list per chord tone, all at beat 1, stacks the C major triad.
    for (const char* note : {"C5", "E5", "G5"}) {
        seq.Play({{1.0, 1.4, NoteNameToMidi(note), 0.8f}}, brass, dry, 0.22f, 0.0f);
    }
    const char* sparkle[] = {"G6", "C7", "E7", "G7"};
    AddSparkle(dry, sparkle, 4, seq.BeatsToSeconds(1.0), 0.055, 0.16f);
    dry.Add(RenderCymbal(0.25, 0.22, noise), seq.BeatToSample(1.0), 1.0f, 0.0f);
    return FinishJingle("level_won.wav", dry, 0.35f);
}

Clip RenderModeCompletedClip() {
    const NoteSequencer seq(_constJingleTempo);
    StereoMixBus dry(SecondsToSamples(2.45), false);
    NoiseGenerator noise(0x0207u);
    const NoteVoice marimba = [&noise](double f, double, double v) {
        return RenderMarimba(f, v, noise);
    };
    const NoteVoice brass = [](double f, double l, double v) { return RenderBrass(f, l, v); };
    const NoteVoice bass = [](double f, double l, double v) { return RenderSoftBass(f, l, v); };

    // Triplet pickup, a held G, a little turn, then the long high C over the full chord.
    constexpr double triplet = 1.0 / 3.0;
    const auto tune =
        NoteSequencer::ParseMelody("G4 C5 E5 G5 . E5 G5 C6 . . . . . .", 0.0, triplet, 0.9f);
    seq.Play(tune, brass, dry, 0.5f, 0.0f);
    seq.Play(tune, marimba, dry, 0.55f, 0.0f);
    // The high C is the eighth token of the tune, so it starts after seven triplets, about 0.93 s.
    // Chord, bass, sparkle, kick and cymbal all take their time from this value; if tokens are
    // added before the C6, the 7 must change too.
    const double landing = 7.0 * triplet;
    for (const char* note : {"C4", "E4", "G4", "C5"}) {
        seq.Play({{landing, 6.0 * triplet, NoteNameToMidi(note), 0.75f}}, brass, dry, 0.2f, 0.0f);
    }
    seq.Play({{landing, 6.0 * triplet, NoteNameToMidi("C3"), 0.9f}}, bass, dry, 0.5f, 0.0f);
    const char* sparkle[] = {"C6", "E6", "G6", "C7", "E7", "G7"};
    AddSparkle(dry, sparkle, 6, seq.BeatsToSeconds(landing) + 0.05, 0.06, 0.16f);
    dry.Add(RenderKick(0.9), seq.BeatToSample(landing), 0.8f, 0.0f);
    dry.Add(RenderCymbal(0.3, 0.3, noise), seq.BeatToSample(landing), 1.0f, 0.0f);
    // Claps double the three pickup notes, at 0, 0.133 and 0.267 s.
    for (int hit = 0; hit < 3; ++hit)
        dry.Add(RenderClap(0.16, noise), seq.BeatToSample(hit * triplet), 1.0f, 0.0f);
    return FinishJingle("mode_completed.wav", dry, 0.4f);
}

Clip RenderLevelLostClip() {
    // "Wah, wah, wah, waaah": four falling semitones.
    StereoMixBus dry(SecondsToSamples(2.3), false);
    const char* notes[] = {"D4", "C#4", "C4", "B3"};
    for (int n = 0; n < 4; ++n) {
        const bool isLast = n == 3;
        const Samples wah =
            RenderWahNote(MidiToFrequency(NoteNameToMidi(notes[n])), isLast ? 1.05 : 0.34, isLast);
        // Notes start every 0.4 s, while a short one lasts 0.34 s plus a 0.09 s release, so each
        // tail overlaps the next note by 0.03 s and the phrase stays connected.
        dry.Add(wah, SecondsToSamples(0.4 * n), 1.0f, 0.0f);
    }
    return FinishJingle("level_lost.wav", dry, 0.25f);
}

}  // namespace hivelark::synth
