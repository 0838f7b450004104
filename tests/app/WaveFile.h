// Reading what OpenAL Soft's wave writer saved, and finding known clips in it: a 16-bit mono WAV reader and
// a normalised cross-correlation by FFT (1 where the clip sounds alone, near 0 where it is absent).
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace nstest {

// 16-bit mono PCM; empty on any mismatch. A writer stopped before it closed leaves the data size unset:
// then the data runs to the end of the file.
inline std::vector<float> readWav(const std::filesystem::path& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    std::vector<float> out;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return out;
    std::size_t at = 12;
    int channels = 0, bits = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            channels = u16(at + 10);
            rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            if (channels != 1 || bits != 16) return out;
            size = std::min(size, bytes.size() - at - 8);
            for (std::size_t i = 0; i + 1 < size; i += 2)
                out.push_back(static_cast<std::int16_t>(u16(at + 8 + i)) / 32768.f);
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

inline void fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> wlen(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wlen;
            }
        }
    }
    if (inverse)
        for (auto& x : a)
            x /= static_cast<double>(n);
}

// For each start s in the signal: <signal[s..s+m), clip> / (|signal[s..s+m)| |clip|).
inline std::vector<double> matchClip(const std::vector<float>& signal, const std::vector<float>& clip) {
    const std::size_t m = clip.size();
    if (signal.size() < m || m == 0) return {};
    std::size_t n = 1;
    while (n < signal.size() + m)
        n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    for (std::size_t i = 0; i < signal.size(); ++i)
        a[i] = signal[i];
    for (std::size_t i = 0; i < m; ++i)
        b[i] = clip[m - 1 - i];
    fft(a, false);
    fft(b, false);
    for (std::size_t i = 0; i < n; ++i)
        a[i] *= b[i];
    fft(a, true);
    double clipEnergy = 0;
    for (float v : clip)
        clipEnergy += static_cast<double>(v) * v;
    std::vector<double> prefix(signal.size() + 1, 0.0);
    for (std::size_t i = 0; i < signal.size(); ++i)
        prefix[i + 1] = prefix[i] + static_cast<double>(signal[i]) * signal[i];
    std::vector<double> out(signal.size() - m + 1);
    for (std::size_t s = 0; s < out.size(); ++s) {
        const double energy = prefix[s + m] - prefix[s];
        out[s] = energy > 1e-12 ? a[s + m - 1].real() / std::sqrt(energy * clipEnergy) : 0.0;
    }
    return out;
}

} // namespace nstest
