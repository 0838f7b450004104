// Measurements on mixed audio for the sound tests: loudness (RMS), the strength of one frequency
// (Goertzel, normalised so a sine of amplitude A reads A), and the strongest frequency in a band.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace ns::test {

inline std::vector<float> slice(const std::vector<float>& s, std::size_t from, std::size_t count) {
    from = std::min(from, s.size());
    count = std::min(count, s.size() - from);
    return {s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

inline double rms(const std::vector<float>& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// Amplitude of the component at `freq` (Hann-windowed Goertzel).
inline double toneAmplitude(const std::vector<float>& s, int rate, double freq) {
    const std::size_t n = s.size();
    if (n < 2) return 0;
    const double w = 2.0 * std::numbers::pi * freq / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0, windowSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1));
        windowSum += hann;
        const double s0 = s[i] * hann + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / windowSum;
}

// The frequency in [lo, hi] with the largest amplitude: a grid of one DFT bin (finer than the window's main
// lobe, so no tone falls between its points), then `step` Hz around its best.
inline double peakFrequency(const std::vector<float>& s, int rate, double lo, double hi, double step = 0.25) {
    auto search = [&](double from, double to, double by) {
        double best = from, bestAmp = -1;
        for (double f = from; f <= to; f += by) {
            const double a = toneAmplitude(s, rate, f);
            if (a > bestAmp) bestAmp = a, best = f;
        }
        return best;
    };
    const double bin =
        std::max(step, static_cast<double>(rate) / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
    const double coarse = search(lo, hi, bin);
    return search(std::max(lo, coarse - bin), std::min(hi, coarse + bin), step);
}

} // namespace ns::test
