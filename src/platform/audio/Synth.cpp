/*
 * Builds mono clips by mixing generated sound into a float buffer of fixed length. The constructor
 * fills it with silence; tones, glides, plucks and noise add to what is there, while pulse,
 * normalize and the two loop methods rework samples already written, so they belong after the
 * sounds they should affect. Times in seconds become sample positions through index, and build
 * hands the result to AudioClip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ns {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Envelope of a note with a linear attack and release, at t seconds into a note dur long.
float envelope(float t, float dur, float attack, float release) {
    // The lower of the two ramps wins, so a note shorter than attack plus release has no jump:
    // with dur 0.04, attack 0.01 and release 0.05, g is 0.5 at t = 0.005 and 0.4 at t = 0.02.
    float g = 1.f;
    if (attack > 0.f && t < attack) g = t / attack;
    if (release > 0.f && dur - t < release) g = std::min(g, std::max(0.f, (dur - t) / release));
    return g;
}

float harmonicSum(double phase, std::initializer_list<float> harmonics) {
    // sin(k x) for k = 1, 2, ... by the angle-sum rule from one sine and cosine: the clips take most of a
    // level's loading time, and a sine per harmonic per sample was most of theirs.
    const double s1 = std::sin(phase), c1 = std::cos(phase);
    double s = s1, c = c1, v = 0;
    for (float a : harmonics) {
        v += a * s;
        // s and c hold sin(kx) and cos(kx); the new sine waits in next because the cosine line
        // still needs the old one.
        const double next = s * c1 + c * s1;
        c = c * c1 - s * s1;
        s = next;
    }
    return static_cast<float>(v);
}

} // namespace

Synth::Synth(int sampleRate, float seconds) : rate_(sampleRate) {
    if (sampleRate <= 0)
        throw std::invalid_argument("Synth: sample rate " + std::to_string(sampleRate) + " is not positive");
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.f))
        throw std::invalid_argument("Synth: length " + std::to_string(seconds) + " s is not positive");
    buffer_.assign(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))), 0.f);
}

std::size_t Synth::index(float t) const {
    if (t <= 0.f) return 0;
    // The result may equal the buffer size: callers use it as an exclusive end, so a note running
    // past the buffer is cut there.
    return std::min(buffer_.size(), static_cast<std::size_t>(std::lround(t * static_cast<float>(rate_))));
}

Synth& Synth::tone(float t0, float dur, float freq, float amp, std::initializer_list<float> harmonics, float attack,
                   float release) {
    return glide(t0, dur, freq, freq, amp, harmonics, attack, release);
}

Synth& Synth::glide(float t0, float dur, float f0, float f1, float amp, std::initializer_list<float> harmonics,
                    float attack, float release) {
    const std::size_t a = index(t0), b = index(t0 + dur);
    // The phase is summed sample by sample because the frequency changes: gliding from 100 to 200
    // Hz over 1 s passes about 150 cycles, where f * t would give 200.
    double phase = 0;
    for (std::size_t i = a; i < b; ++i) {
        const float t = static_cast<float>(i - a) / static_cast<float>(rate_);
        const float f = f0 + (f1 - f0) * (t / dur);
        buffer_[i] += amp * envelope(t, dur, attack, release) * harmonicSum(phase, harmonics);
        phase += kTau * f / rate_;
    }
    return *this;
}

Synth& Synth::pluck(float t0, float dur, float freq, float amp, float decay, std::initializer_list<float> harmonics) {
    const std::size_t a = index(t0), b = index(t0 + dur);
    for (std::size_t i = a; i < b; ++i) {
        const float t = static_cast<float>(i - a) / static_cast<float>(rate_);
        const float g = std::exp(-t / decay) * envelope(t, dur, 0.002f, 0.02f);
        buffer_[i] += amp * g * harmonicSum(kTau * freq * t, harmonics);
    }
    return *this;
}

Synth& Synth::noise(float t0, float dur, float amp, float cutoffHz, float attack, float decay, std::uint32_t seed) {
    const std::size_t a = index(t0), b = index(t0 + dur);
    const float k = 1.f - static_cast<float>(std::exp(-kTau * cutoffHz / rate_));
    // Zero would stay zero through the shifts and xors below, so it is replaced.
    std::uint32_t state = seed ? seed : 1u;
    float low = 0.f;
    for (std::size_t i = a; i < b; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.f - 1.f;
        low += k * (white - low);
        const float t = static_cast<float>(i - a) / static_cast<float>(rate_);
        float g = envelope(t, dur, attack, decay > 0.f ? 0.02f : 0.05f);
        // The decay counts from the end of the attack, so the two curves meet at full level.
        if (decay > 0.f && t > attack) g *= std::exp(-(t - attack) / decay);
        buffer_[i] += amp * g * low;
    }
    return *this;
}

Synth& Synth::pulse(float t0, float dur, float rateHz, float depth) {
    const std::size_t a = index(t0), b = index(t0 + dur);
    for (std::size_t i = a; i < b; ++i) {
        const double t = static_cast<double>(i - a) / rate_;
        buffer_[i] *= static_cast<float>((1.0 - depth) + depth * (0.5 + 0.5 * std::cos(kTau * rateHz * t)));
    }
    return *this;
}

Synth& Synth::normalize(float peak) {
    float top = 0.f;
    for (float s : buffer_)
        top = std::max(top, std::abs(s));
    if (top > 0.f)
        for (float& s : buffer_)
            s *= peak / top;
    return *this;
}

Synth& Synth::loopSeam(float seconds) {
    // At most half the buffer is blended, so head and tail do not overlap. The new first sample is
    // the one that used to follow the new last sample, which makes the wrap continuous; a 10 s
    // clip with a 1 s seam becomes 9 s long.
    const std::size_t n = std::min(index(seconds), buffer_.size() / 2);
    const std::size_t tail = buffer_.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        buffer_[i] = buffer_[i] * w + buffer_[tail + i] * (1.f - w);
    }
    buffer_.resize(tail);
    return *this;
}

Synth& Synth::wrapTail(float loopSeconds) {
    const std::size_t n = index(loopSeconds);
    if (n == 0 || n >= buffer_.size()) return *this;
    // The modulo folds a tail longer than the loop several times: with a 4 s loop, the sound at 9
    // s lands at 1 s. The sums can exceed a peak set earlier by normalize.
    for (std::size_t i = n; i < buffer_.size(); ++i)
        buffer_[(i - n) % n] += buffer_[i];
    buffer_.resize(n);
    return *this;
}

ClipRef Synth::build(std::string name) const {
    return AudioClip::make(std::move(name), rate_, buffer_);
}

} // namespace ns
