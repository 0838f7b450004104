// The backend used when no sound device opens (headless runs, CI). Every call behaves as on a device:
// voices play, loop, pause and end on time. It also mixes what plays, in software, into one mono capture
// buffer when capturing is on, so tests can measure what a player would hear: pitch by resampling (linear
// interpolation), gain, distance attenuation, looping and the master gain. Capture is off by default, so a
// long headless run keeps no audio and only moves play positions on.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <vector>

namespace ns {

class NullAudioBackend : public AudioBackend {
public:
    // The rate the mixer renders at; throws std::invalid_argument when not positive.
    explicit NullAudioBackend(int outputRate = 22050);

    const char* name() const override { return "null"; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void setClip(VoiceId voice, const ClipRef& clip) override;
    void setParams(VoiceId voice, const VoiceParams& params) override;
    void play(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    float playbackTime(VoiceId voice) const override;
    void setMasterGain(float gain) override { master_ = gain; }
    void advance(double seconds) override;

    int outputRate() const { return rate_; }
    float masterGain() const { return master_; }
    // Capturing: every advance appends its mixed samples to capture().
    void setCapturing(bool on) { capturing_ = on; }
    bool capturing() const { return capturing_; }
    const std::vector<float>& capture() const { return capture_; }
    void clearCapture() { capture_.clear(); }
    // Voices that are playing now.
    int playingVoices() const;
    // At most this many voices at once, as a device has (default: no limit); createVoice gives 0 beyond.
    void setVoiceLimit(std::size_t limit) { voiceLimit_ = limit; }

    // The gain a voice at this listener-relative position gets from distance alone (both backends use it).
    static float distanceGain(const Vec3& position);

private:
    struct Voice {
        bool used = false;
        ClipRef clip;
        VoiceParams params;
        double position = 0; // in clip frames
        bool playing = false;
        bool paused = false;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void mix(std::size_t frames);
    void skip(std::size_t frames);

    int rate_;
    float master_ = 1.f;
    bool capturing_ = false;
    std::size_t voiceLimit_ = static_cast<std::size_t>(-1);
    double carry_ = 0; // fraction of an output frame not yet rendered
    std::vector<Voice> voices_;
    std::vector<float> capture_;
};

} // namespace ns
