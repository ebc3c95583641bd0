/*
 * Turns stretches of a signal into frequency magnitudes and condenses them into a strongest
 * frequency, shares per pitch class or shares per band. These summaries all go through Magnitudes,
 * which windows a frame, fills it with zeros past the signal's end and transforms it in place. The
 * shares add up squared magnitudes frame by frame and divide by the total last, so they show
 * proportions, not loudness.
 */
#include "FrequencyAnalyser.h"

#include <cmath>
#include <complex>

namespace hivelark::synth {
namespace {

void Fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Sorts the input into bit-reversed order, which needs a power-of-two size. For n = 8, j runs
    // 4, 2, 6 while i runs 1, 2, 3; swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step =
            std::polar(1.0, -_constTwoPi / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = data[i + k];
                const std::complex<double> odd = data[i + k + length / 2] * w;
                data[i + k] = even + odd;
                data[i + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

constexpr std::size_t _constFrameSize = 8192;

}  // namespace

std::vector<double> FrequencyAnalyser::Magnitudes(const Samples& signal, std::size_t start,
                                                 std::size_t size) {
    std::vector<std::complex<double>> frame(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Fading the frame's ends to almost nothing keeps the cut edges from spreading energy
        // across the bins.
        const double window = 0.5 - 0.5 * std::cos(_constTwoPi * static_cast<double>(i) / size);
        const double sample = start + i < signal.size() ? signal[start + i] : 0.0;
        frame[i] = sample * window;
    }
    Fft(frame);
    // Real input gives a mirrored upper half, so the lower half of the bins is enough.
    std::vector<double> magnitudes(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) magnitudes[k] = std::abs(frame[k]);
    return magnitudes;
}

double FrequencyAnalyser::DominantFrequency(const Samples& signal, std::size_t start,
                                           std::size_t size) {
    const std::vector<double> magnitudes = Magnitudes(signal, start, size);
    const double binHz = static_cast<double>(_constSampleRate) / size;
    std::size_t best = 0;
    // Bins 10.8 Hz apart give a first bin of 3 + 1 = 4, or 43.2 Hz. In a silent frame nothing
    // beats that first bin, so its frequency is returned.
    for (std::size_t k = static_cast<std::size_t>(40.0 / binHz) + 1; k < magnitudes.size(); ++k) {
        if (best == 0 || magnitudes[k] > magnitudes[best]) best = k;
    }
    return best * binHz;
}

std::array<double, 12> FrequencyAnalyser::Chroma(const Samples& signal) {
    std::array<double, 12> chroma{};
    const double binHz = static_cast<double>(_constSampleRate) / _constFrameSize;
    double total = 0.0;
    for (std::size_t start = 0; start < signal.size(); start += _constFrameSize) {
        const std::vector<double> magnitudes = Magnitudes(signal, start, _constFrameSize);
        for (std::size_t k = 1; k < magnitudes.size(); ++k) {
            const double frequency = k * binHz;
            if (frequency < 80.0 || frequency > 2000.0) continue;
            // Rounds to the nearest semitone: 440 Hz is note 69, and 69 % 12 = 9 is the slot for
            // A.
            const long midi = std::lround(69.0 + 12.0 * std::log2(frequency / 440.0));
            const double energy = magnitudes[k] * magnitudes[k];
            chroma[static_cast<std::size_t>(((midi % 12) + 12) % 12)] += energy;
            total += energy;
        }
    }
    for (double& share : chroma) share = total > 0.0 ? share / total : 0.0;
    return chroma;
}

std::array<double, 3> FrequencyAnalyser::BandShares(const Samples& signal) {
    std::array<double, 3> bands{};
    const double binHz = static_cast<double>(_constSampleRate) / _constFrameSize;
    double total = 0.0;
    // Half-frame steps place sound that one window mutes at its far edge near the middle of the
    // next.
    for (std::size_t start = 0; start < signal.size(); start += _constFrameSize / 2) {
        const std::vector<double> magnitudes = Magnitudes(signal, start, _constFrameSize);
        for (std::size_t k = 1; k < magnitudes.size(); ++k) {
            const double frequency = k * binHz;
            const double energy = magnitudes[k] * magnitudes[k];
            bands[frequency < 250.0 ? 0 : (frequency < 2500.0 ? 1 : 2)] += energy;
            total += energy;
        }
    }
    // Silence has a total of 0 and reports 0 for each band.
    for (double& share : bands) share = total > 0.0 ? share / total : 0.0;
    return bands;
}

}  // namespace hivelark::synth
