// The sound device backend on OpenAL Soft: one AL source per voice, one AL buffer per clip (made on first
// use, kept while the backend lives). Sources are listener-relative; the AudioSystem hands over the
// position in the listener's frame. Built only when OpenAL was found (NS_HAVE_OPENAL).
#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace ns {

class OpenALBackend : public AudioBackend {
public:
    // Opens the default device (or the one named); nullptr, with the reason in `why`, when there is none
    // or this build has no OpenAL.
    static std::unique_ptr<OpenALBackend> open(std::string* why = nullptr, const char* deviceName = nullptr);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* name() const override { return "openal"; }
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
    void setMasterGain(float gain) override;
    void advance(double seconds) override;

    // The device's name as OpenAL reports it.
    const std::string& deviceName() const;

private:
    struct Impl;
    explicit OpenALBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace ns
