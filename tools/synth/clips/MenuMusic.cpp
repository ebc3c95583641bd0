/*
 * Renders the looping menu track from a chord chart, a text melody and fixed drum grids. Each part
 * becomes a note list that the sequencer plays with a voice lambda onto the dry bus, some with an
 * extra send to the room or echo bus. Those two buses are processed only after all parts are in,
 * then mixed into dry, which supplies the left and right channels.
 */
#include "../DrumVoices.h"
#include "../EchoDelay.h"
#include "../NoiseGenerator.h"
#include "../StereoReverb.h"
#include "../TonalVoices.h"
#include "ClipFamilies.h"
#include "MusicParts.h"

// Menu theme: G major, 96 BPM, 16 bars (exactly 40 s). A relaxed marimba tune over a soft
// plucked arpeggio, pad and bass, with shaker and wood block. The last bar sits on D (the
// dominant), which leads straight back into the G of the first bar when the track loops.
namespace hivelark::synth {
namespace {

constexpr double _constTempo = 96.0;
constexpr double _constBeatsPerBar = 4.0;

// One entry per bar; its size also sets the length of the buses and the number of drum bars.
const ChordChart _constChart = {"G", "Em", "C",  "D",  "G", "Em", "C", "D",
                                "C", "D",  "Bm", "Em", "C", "Am", "D", "D"};

// Bars line up with the chart by index, so both lists need 16 entries. Eight tokens of half a beat
// fill a bar.
const std::vector<std::string> _constTune = {
    "B4 . D5 . G5 . . .",   "F#5 . E5 . B4 . . -",  "C5 . E5 . G5 . E5 .",    "F#5 . . . D5 . - -",
    "D5 . G5 . B5 . A5 G5", "E5 . . . B4 . D5 E5",  "G5 . E5 . C5 . D5 E5",   "F#5 . E5 . D5 . . -",
    "E5 . G5 . C6 . B5 A5", "A5 . . . F#5 . D5 .",  "D5 . F#5 . B5 . A5 F#5", "G5 . . . E5 . - -",
    "E5 . G5 . E5 . C5 .",  "A4 . C5 . E5 . D5 C5", "D5 . . . A4 . F#5 .",    "A5 . . . F#5 . - -"};

}  // namespace

Clip RenderMenuMusic() {
    const NoteSequencer seq(_constTempo);
    const int bars = static_cast<int>(_constChart.size());
    // 16 bars of 4 beats are 64 beats; at 60 / 96 = 0.625 s each that gives the 40 s loop.
    const std::size_t length = seq.BeatToSample(bars * _constBeatsPerBar);
    StereoMixBus dry(length, true);
    StereoMixBus room(length, true);
    StereoMixBus echo(length, true);
    NoiseGenerator noise(0x3E40u);

    const NoteVoice marimba = [&noise](double f, double, double v) {
        return RenderMarimba(f, v, noise);
    };
    const NoteVoice pluck = [&noise](double f, double l, double v) {
        return RenderPluck(f, l, v, 0.35, noise);
    };
    const NoteVoice pad = [](double f, double l, double v) { return RenderPad(f, l, v); };
    const NoteVoice bass = [](double f, double l, double v) { return RenderSoftBass(f, l, v); };
    const NoteVoice kick = [](double, double, double v) { return RenderKick(v); };
    const NoteVoice wood = [](double, double, double v) { return RenderWoodBlock(v); };
    const NoteVoice shaker = [&noise](double, double, double v) { return RenderShaker(v, noise); };

    // The tune is the one part sent to the echo; arpeggio, pad and wood block go to the room
    // instead.
    seq.Play(MelodyPart(_constTune, 0.5, _constBeatsPerBar, 0.9f), marimba, dry, 0.55f, 0.1f, &echo,
             0.35f);
    // Half-beat steps give 8 per bar, the same as the pattern length, so the figure restarts with
    // each chord.
    seq.Play(ArpeggioPart(_constChart, 55, {0, 1, 2, 3, 2, 1, 2, 1}, 0.5, _constBeatsPerBar, 0.7f),
             pluck, dry, 0.28f, -0.35f, &room, 0.5f);
    seq.Play(PadPart(_constChart, 52, _constBeatsPerBar, 0.6f), pad, dry, 0.2f, 0.25f, &room, 0.6f);
    // The root sounds on beats 0 and 2, and the fifth (7 semitones up) on beat 3 leads into the
    // next bar. Each note ends before the next begins.
    seq.Play(
        BassPart(_constChart, 40, {{0.0, 1.4, 0, 0.85f}, {2.0, 0.9, 0, 0.7f}, {3.0, 0.9, 7, 0.6f}},
                 _constBeatsPerBar),
        bass, dry, 0.32f, 0.0f);

    const double sixteenth = 0.25;
    // These grids ignore the bar number, so the groove is the same in every bar. Sixteen
    // characters at a quarter beat each fill the 4 beats.
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, [](int) { return "x.......x......."; }),
             kick, dry, 0.32f, 0.0f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, [](int) { return "....x.......x..o"; }),
             wood, dry, 0.5f, 0.3f, &room, 0.4f);
    seq.Play(DrumPart(bars, sixteenth, _constBeatsPerBar, [](int) { return "o.x.o.x.o.x.o.xo"; }),
             shaker, dry, 0.45f, -0.2f);

    StereoReverb reverb(0.6, 0.4);
    dry.AddBus(reverb.Process(room), 0.5f);
    // At this tempo 0.75 beats is about 0.47 s, which places the repeats between the tune's
    // half-beat steps.
    EchoDelay delay(seq.BeatsToSeconds(0.75), 0.35);
    dry.AddBus(delay.Process(echo), 0.5f);
    return {"music_menu.wav", ClipKind::Music, dry.Left(), dry.Right()};
}

}  // namespace hivelark::synth
