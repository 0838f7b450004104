// A sound held in memory: mono PCM samples in [-1, 1] at a sample rate. Clips are shared between sources
// by ClipRef; they never change once made, so a mixer can read them from any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ns {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Throws std::invalid_argument naming the clip for a rate <= 0, no samples, or a sample that is not
    // finite; samples beyond [-1, 1] are clamped.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    static ClipRef make(std::string name, int sampleRate, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
    }

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace ns
