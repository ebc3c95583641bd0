/*
 * Renders the in-game track by turning a chord chart, a text melody and drum grids into note
 * lists, which a sequencer plays through small voice lambdas onto mix buses. The dry bus takes the
 * direct sound, while room and echo collect what is sent to the reverb and the delay. Both effects
 * are added back to dry at the end, once every part has been played, and dry becomes the stereo
 * clip.
 */
#include "../DrumVoices.h"
#include "../EchoDelay.h"
#include "../NoiseGenerator.h"
#include "../StereoReverb.h"
#include "../TonalVoices.h"
#include "ClipFamilies.h"
#include "MusicParts.h"

// In-game theme: C major, 120 BPM, 16 bars (exactly 32 s). Busier than the menu: a plucked lead
// with echoes, running marimba sixteenths, a bouncing bass and a light kick/clap/hat groove.
// It ends on G (the dominant) so the loop falls back into the opening C.
namespace hivelark::synth {
namespace {

constexpr double _constTempo = 120.0;
constexpr double _constBeatsPerBar = 4.0;

// One chord per bar. The chart's size sets the bar count and the track length, so the tune below
// needs the same number of bars.
const ChordChart _constChart = {"C", "G", "Am", "F",  "C", "G", "Am", "F",
                                "F", "G", "Em", "Am", "F", "G", "C",  "G"};

// Each string is one bar of eight half-beat tokens, which fills the 4 beats. The next bar starts
// at its own beat in any case, so a missing token leaves a gap and does not shift the rest.
const std::vector<std::string> _constTune = {
    "E5 . G5 . C6 . G5 .",   "D5 . G5 . B5 . A5 G5", "C5 . E5 . A5 . G5 E5",  "F5 . A5 . G5 . - -",
    "E5 G5 E5 C5 D5 . E5 .", "D5 . B4 . G4 . B4 D5", "C5 . E5 . A5 G5 E5 C5", "D5 . . . C5 . - -",
    "A5 . . . F5 . C5 .",    "B5 . . . G5 . D5 .",   "G5 . E5 . B4 . E5 G5",  "A5 . . . . . - -",
    "F5 . E5 . F5 . A5 .",   "G5 . F5 . G5 . B5 .",  "C6 . G5 . E5 . G5 .",   "D5 . . . B4 . D5 -"};

// Bars count from 0, so the variation falls on bars 3, 7, 11 and 15, the last of each group of
// four.
const char* KickGrid(int bar) {
    return bar % 4 == 3 ? "x.......x.x....." : "x.......x..o....";
}
const char* HatGrid(int bar) {
    return bar % 4 == 3 ? "o.x.o.x.o.x.o..." : "o.x.o.x.o.x.o.x.";
}
// The open hat takes step 14 of every fourth bar, the slot HatGrid leaves empty there, so the two
// hats do not sound together.
const char* OpenHatGrid(int bar) {
    return bar % 4 == 3 ? "..............x." : "................";
}

}  // namespace

Clip RenderGameMusic() {
    const NoteSequencer seq(_constTempo);
    const int bars = static_cast<int>(_constChart.size());
    const std::size_t length = seq.BeatToSample(bars * _constBeatsPerBar);
    StereoMixBus dry(length, true);
    StereoMixBus room(length, true);
    StereoMixBus echo(length, true);
    NoiseGenerator noise(0x6A3Eu);

    // Voices receive frequency, length and velocity, and leave unnamed what they do not use. The
    // noisy ones capture the generator by reference, so they must not be used after this function
    // returns.
    const NoteVoice marimba = [&noise](double f, double, double v) {
        return RenderMarimba(f, v, noise);
    };
    const NoteVoice pluck = [&noise](double f, double l, double v) {
        return RenderPluck(f, l, v, 0.75, noise);
    };
    const NoteVoice pad = [](double f, double l, double v) { return RenderPad(f, l, v); };
    const NoteVoice bass = [](double f, double l, double v) { return RenderSoftBass(f, l, v); };
    const NoteVoice kick = [](double, double, double v) { return RenderKick(v); };
    const NoteVoice clap = [&noise](double, double, double v) { return RenderClap(v, noise); };
    const NoteVoice hat = [&noise](double, double, double v) { return RenderHat(v, 0.025, noise); };
    const NoteVoice openHat = [&noise](double, double, double v) {
        return RenderHat(v, 0.12, noise);
    };
    const NoteVoice shaker = [&noise](double, double, double v) { return RenderShaker(v, noise); };

    seq.Play(MelodyPart(_constTune, 0.5, _constBeatsPerBar, 0.9f), pluck, dry, 0.9f, 0.1f, &echo,
             0.4f);
    // Quarter-beat steps make 16 per bar, matching the 16 pattern entries, so the figure restarts
    // on each bar line.
    seq.Play(ArpeggioPart(_constChart, 60, {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 3, 2, 1}, 0.25,
                          _constBeatsPerBar, 0.6f),
             marimba, dry, 0.13f, -0.35f, &room, 0.4f);
    seq.Play(PadPart(_constChart, 55, _constBeatsPerBar, 0.5f), pad, dry, 0.17f, 0.3f, &room, 0.6f);
    // Each entry is beat, length, semitones above the root and velocity. Lengths stay under the
    // half-beat spacing (0.45 beats is 0.225 s), which keeps the line detached.
    seq.Play(BassPart(_constChart, 40,
                      {{0.0, 0.45, 0, 0.9f},
                       {1.0, 0.45, 0, 0.6f},
                       {1.5, 0.4, 12, 0.6f},
                       {2.0, 0.45, 0, 0.85f},
                       {3.0, 0.45, 7, 0.65f},
                       {3.5, 0.4, 12, 0.6f}},
                      _constBeatsPerBar),
             bass, dry, 0.32f, 0.0f);

    const double sixteenth = 0.25;
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, KickGrid), kick, dry, 0.45f, 0.0f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, [](int) { return "....x.......x..."; }),
             clap, dry, 0.45f, 0.0f, &room, 0.4f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, HatGrid), hat, dry, 0.18f, 0.3f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, OpenHatGrid), openHat, dry, 0.2f, 0.3f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, [](int) { return "oxoxoxoxoxoxoxox"; }),
             shaker, dry, 0.2f, -0.3f);

    // The effects read whole buses, so a part played after this point would miss its reverb or
    // echo.
    StereoReverb reverb(0.5, 0.45);
    dry.AddBus(reverb.Process(room), 0.45f);
    // Three quarters of a beat is 0.375 s here, or three sixteenths, so the repeats land on the
    // sixteenth grid.
    EchoDelay delay(seq.BeatsToSeconds(0.75), 0.3);
    dry.AddBus(delay.Process(echo), 0.45f);
    return {"music_game.wav", ClipKind::Music, dry.Left(), dry.Right()};
}

}  // namespace hivelark::synth
