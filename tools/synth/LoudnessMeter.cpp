/*
 * Measures a clip's peak, RMS and loudness, and converts between amplitude and decibels. Both
 * loudness figures take one path: the channels are K-weighted, squared and added, then averaged
 * over the whole clip or over its loudest 0.4 s. Lower bounds inside the logarithms give silent
 * and empty clips a very low but finite result.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>

#include "BiquadFilter.h"

namespace hivelark::synth {
namespace {

Samples KWeighted(const Samples& input) {
    // New filters on each call keep one channel's history out of the other.
    BiquadFilter presence;
    presence.SetHighShelf(1681.97, 0.7072, 4.0);
    BiquadFilter lowCut;
    lowCut.SetHighPass(38.14, 0.5003);
    Samples out(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        out[i] = lowCut.Process(presence.Process(input[i]));
    return out;
}

// Squared K-weighted samples summed over the channels the listener hears.
std::vector<double> WeightedPower(const Clip& clip) {
    const Samples left = KWeighted(clip.left);
    // A mono clip is heard from both sides, so its power counts twice, which adds about 3 dB.
    const Samples right = clip.IsStereo() ? KWeighted(clip.right) : left;
    std::vector<double> power(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        power[i] =
            static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    }
    return power;
}

double PowerToLufs(double meanPower) {
    return -0.691 + 10.0 * std::log10(std::max(meanPower, 1e-12));
}

}  // namespace

double AmplitudeToDb(double amplitude) {
    // The bound puts silence at -180 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double DbToAmplitude(double db) {
    return std::pow(10.0, db / 20.0);
}

double LoudnessMeter::IntegratedLufs(const Clip& clip) {
    const std::vector<double> power = WeightedPower(clip);
    double sum = 0.0;
    for (const double p : power) sum += p;
    // The mean covers the whole clip without gating, so quiet passages pull it down.
    return PowerToLufs(power.empty() ? 0.0 : sum / static_cast<double>(power.size()));
}

double LoudnessMeter::MaxMomentaryLufs(const Clip& clip) {
    const std::vector<double> power = WeightedPower(clip);
    if (power.empty()) return PowerToLufs(0.0);
    // A clip shorter than 0.4 s is averaged over its own length, so no silence dilutes it.
    const std::size_t window = std::min(power.size(), SecondsToSamples(0.4));
    const std::size_t hop = SecondsToSamples(0.01);
    // Running sum over the window, read every hop.
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += power[i];
    double loudest = sum;
    for (std::size_t start = 1; start + window <= power.size(); ++start) {
        // Slides the window by one sample without summing it afresh: at start 1 it adds
        // power[window] and drops power[0].
        sum += power[start + window - 1] - power[start - 1];
        if (start % hop == 0) loudest = std::max(loudest, sum);
    }
    return PowerToLufs(loudest / static_cast<double>(window));
}

double LoudnessMeter::PeakDbfs(const Clip& clip) {
    float peak = 0.0f;
    for (const float s : clip.left) peak = std::max(peak, std::fabs(s));
    for (const float s : clip.right) peak = std::max(peak, std::fabs(s));
    return AmplitudeToDb(peak);
}

double LoudnessMeter::RmsDbfs(const Clip& clip) {
    double sum = 0.0;
    for (const float s : clip.left) sum += static_cast<double>(s) * s;
    for (const float s : clip.right) sum += static_cast<double>(s) * s;
    // Counting both channels' samples gives a stereo clip with identical sides the same RMS as its
    // mono version.
    const std::size_t count = clip.left.size() + clip.right.size();
    return AmplitudeToDb(count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count)));
}

}  // namespace hivelark::synth
