/*
 * Writes a text report on a clip: level and loudness, band energy, an eight-slice timeline and,
 * for music, the loop seam and pitch classes. Levels are measured on the clip as passed in, while
 * the spectral parts share one mono mix. The gain arrives as a linear factor and is just shown in
 * dB, not applied.
 */
#include "ClipStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "LoudnessMeter.h"
#include "FrequencyAnalyser.h"

namespace hivelark::synth {
namespace {

constexpr const char* _constPitchNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                            "F#", "G",  "G#", "A",  "A#", "B"};

// Formats up to three numbers. A format that uses fewer ignores the rest, and text over 159
// characters is cut off instead of overrunning the buffer.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

Samples MonoMix(const Clip& clip) {
    if (!clip.IsStereo()) return clip.left;
    Samples mono(clip.FrameCount());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (clip.left[i] + clip.right[i]);
    return mono;
}

void PrintTimeline(const Samples& mono, std::ostream& out) {
    constexpr int slices = 8;
    out << "  timeline (rms dB @ dominant Hz):";
    // At least one sample per slice keeps the average below from dividing by zero in clips under
    // eight samples; slices past the end count as silence.
    const std::size_t slice = std::max<std::size_t>(1, mono.size() / slices);
    for (int s = 0; s < slices; ++s) {
        const std::size_t start = s * slice;
        double sum = 0.0;
        for (std::size_t i = start; i < std::min(mono.size(), start + slice); ++i)
            sum += mono[i] * mono[i];
        const double rms = AmplitudeToDb(std::sqrt(sum / static_cast<double>(slice)));
        const std::size_t frame = slice >= 4096 ? 4096 : 2048;
        // Centres the frame in the slice, or starts it at the slice when the slice is shorter. A
        // 10000-sample slice is analysed from its sample 2952 to 7047.
        const double hz = FrequencyAnalyser::DominantFrequency(
            mono, start + slice / 2 - std::min(slice / 2, frame / 2), frame);
        out << Format(" %.0f@%.0f", rms, hz);
    }
    out << "\n";
}

}  // namespace

double ClipStats::LoopSeamRatio(const Clip& clip) {
    if (clip.FrameCount() < 2) return 0.0;
    std::vector<float> steps;
    double seam = 0.0;
    for (const Samples* channel : {&clip.left, &clip.right}) {
        if (channel->empty()) continue;
        for (std::size_t i = 1; i < channel->size(); ++i)
            steps.push_back(std::fabs((*channel)[i] - (*channel)[i - 1]));
        seam = std::max(seam, static_cast<double>(std::fabs(channel->front() - channel->back())));
    }
    // For 10000 steps the rank is 9990, so a few sharp attacks do not raise the yardstick. Only
    // this one position has to be in sorted order, which makes a full sort unnecessary.
    const std::size_t rank = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
    return steps[rank] > 0.0f ? seam / steps[rank] : 0.0;
}

void ClipStats::Print(const Clip& clip, double appliedGain, std::ostream& out) {
    out << clip.fileName << (clip.IsStereo() ? "  stereo" : "  mono")
        << Format("  %.3f s  peak %.2f dBFS  rms %.1f dBFS", clip.DurationSeconds(),
                  LoudnessMeter::PeakDbfs(clip), LoudnessMeter::RmsDbfs(clip))
        << Format("  loudness %.1f (max momentary %.1f) LUFS  gain %.1f dB\n",
                  LoudnessMeter::IntegratedLufs(clip), LoudnessMeter::MaxMomentaryLufs(clip),
                  AmplitudeToDb(appliedGain));
    const Samples mono = MonoMix(clip);
    const std::array<double, 3> bands = FrequencyAnalyser::BandShares(mono);
    out << Format("  energy low %.0f%%  mid %.0f%%  high %.0f%%\n", 100 * bands[0], 100 * bands[1],
                  100 * bands[2]);
    PrintTimeline(mono, out);
    // The music part reads the first and last samples, so a music clip must not be empty.
    if (clip.kind != ClipKind::Music) return;
    out << Format("  loop seam: first %.4f last %.4f  seam/step ratio %.2f\n", clip.left.front(),
                  clip.left.back(), LoopSeamRatio(clip));
    const std::array<double, 12> chroma = FrequencyAnalyser::Chroma(mono);
    out << "  pitch classes:";
    for (int pc = 0; pc < 12; ++pc)
        out << " " << _constPitchNames[pc] << Format(" %.0f", 100 * chroma[pc]);
    out << "\n";
}

}  // namespace hivelark::synth
