/*
 * Builds a clip whose samples all lie in -1..1, refusing a non-positive rate, an empty buffer or a
 * non-finite sample.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": sample rate " + std::to_string(sampleRate_) +
                                    " is not positive");
    if (samples_.empty()) throw std::invalid_argument("AudioClip \"" + name_ + "\": no samples");
    // The finite check has to precede the clamp, which would turn an infinity into 1 or -1 and
    // hide it; 1.5 simply becomes 1.
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (!std::isfinite(samples_[i]))
            throw std::invalid_argument("AudioClip \"" + name_ + "\": sample " + std::to_string(i) +
                                        " is not a finite number");
        samples_[i] = std::clamp(samples_[i], -1.f, 1.f);
    }
}

} // namespace ns
