/*
 * Prepares a rendered clip in two steps: effects lose their quiet tail and get a short fade, then
 * a single gain scales the clip. The clip's kind decides both the loudness measure and the target,
 * and sharing the gain between channels keeps the stereo balance.
 */
#include "ClipMastering.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "LoudnessMeter.h"

namespace hivelark::synth {

void ClipMastering::FinishEffect(Clip& clip) {
    float peak = 0.0f;
    for (const float s : clip.left) peak = std::max(peak, std::fabs(s));
    // Anything 70 dB below the peak is inaudible after mastering.
    const float floor = peak * 3.2e-4f;
    std::size_t end = clip.left.size();
    while (end > 0 && std::fabs(clip.left[end - 1]) <= floor) --end;
    // Puts back up to 10 ms after the last audible sample, so most of the 12 ms fade falls on the
    // quiet part.
    end = std::min(clip.left.size(), end + SecondsToSamples(0.01));
    clip.left.resize(end);
    const std::size_t fade = std::min(end, SecondsToSamples(0.012));
    for (std::size_t i = 0; i < fade; ++i) {
        const double t = SampleToSeconds(i);
        clip.left[end - fade + i] *= ReleaseRamp(t, 0.0, SampleToSeconds(fade));
    }
}

double ClipMastering::Normalise(Clip& clip) {
    const bool isMusic = clip.kind == ClipKind::Music;
    const double loudness =
        isMusic ? LoudnessMeter::IntegratedLufs(clip) : LoudnessMeter::MaxMomentaryLufs(clip);
    const double target = isMusic ? _constMusicLufs : _constEffectLufs;
    const double loudnessGain = DbToAmplitude(target - loudness);
    const double peakGain = DbToAmplitude(_constPeakCeilingDb - LoudnessMeter::PeakDbfs(clip));
    // The smaller gain wins: an effect at -20 LUFS peaking at -4 dBFS wants 6 dB but gets 3 dB.
    const double gain = std::min(loudnessGain, peakGain);
    for (float& s : clip.left) s = static_cast<float>(s * gain);
    for (float& s : clip.right) s = static_cast<float>(s * gain);
    return gain;
}

}  // namespace hivelark::synth
