// A small sound synthesiser for the game's own clips: tones with harmonics, glides, plucked notes with an
// exponential decay, filtered noise bursts, amplitude modulation and a normaliser, all written into one
// mono buffer. Noise comes from a seeded generator of its own, so a clip is the same on every run and the
// game's random numbers are left alone.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ns {

class Synth {
public:
    // Throws std::invalid_argument for a rate <= 0 or a length that is not positive.
    Synth(int sampleRate, float seconds);

    int sampleRate() const { return rate_; }
    float seconds() const { return static_cast<float>(buffer_.size()) / static_cast<float>(rate_); }
    std::vector<float>& buffer() { return buffer_; }

    // A steady tone from t0 for dur seconds: harmonic k (1-based) has amplitude amp * harmonics[k-1];
    // linear attack and release.
    Synth& tone(float t0, float dur, float freq, float amp, std::initializer_list<float> harmonics = {1.f},
                float attack = 0.01f, float release = 0.05f);
    // The same, gliding linearly from f0 to f1.
    Synth& glide(float t0, float dur, float f0, float f1, float amp, std::initializer_list<float> harmonics = {1.f},
                 float attack = 0.01f, float release = 0.05f);
    // A struck note: instant attack, amplitude falling by e every `decay` seconds, short fade at its end.
    Synth& pluck(float t0, float dur, float freq, float amp, float decay,
                 std::initializer_list<float> harmonics = {1.f});
    // Noise through a one-pole low-pass (cutoff in Hz), linear attack, then exponential decay (decay <= 0:
    // steady, with a short release at its end).
    Synth& noise(float t0, float dur, float amp, float cutoffHz, float attack, float decay, std::uint32_t seed);
    // Multiplies [t0, t0 + dur) by (1 - depth) + depth * (0.5 + 0.5 cos(2 pi rate t)).
    Synth& pulse(float t0, float dur, float rateHz, float depth);
    // Scales the buffer so its largest sample is `peak`.
    Synth& normalize(float peak);
    // Blends the last `seconds` into the first ones, so a looped clip has no click at its seam.
    Synth& loopSeam(float seconds);

    // Folds everything past `loopSeconds` back onto the start and cuts there, so notes still ringing at the
    // end of a looped clip carry on over its seam.
    Synth& wrapTail(float loopSeconds);

    ClipRef build(std::string name) const;

private:
    std::size_t index(float t) const;

    int rate_;
    std::vector<float> buffer_;
};

} // namespace ns
