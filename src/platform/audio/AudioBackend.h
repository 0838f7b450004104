// What the AudioSystem needs from a sound device: voices that play one clip each, with gain, pitch, loop
// and a position relative to the listener, plus a master gain. The AudioSystem works out the relative
// position (spatial blend, listener pose); backends only render it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Vec3.h"

#include <cstdint>

namespace ns {

using VoiceId = std::uint32_t;

struct VoiceParams {
    float gain = 1.f;  // 0..1
    float pitch = 1.f; // > 0; playback speed, so also the frequency factor
    bool loop = false;
    // In the listener's frame (x right, y up, z forward), metres. The origin means "at the listener": no
    // distance attenuation. Attenuation beyond kReferenceDistance is inverse-distance, clamped.
    Vec3 position{};
};

class AudioBackend {
public:
    // Full volume up to this distance; half at twice it.
    static constexpr float kReferenceDistance = 5.f;

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    virtual VoiceId createVoice() = 0;
    // Stops and frees the voice; an unknown id is ignored.
    virtual void destroyVoice(VoiceId voice) = 0;
    // Stops the voice and gives it a clip (nullptr: none; play then does nothing).
    virtual void setClip(VoiceId voice, const ClipRef& clip) = 0;
    virtual void setParams(VoiceId voice, const VoiceParams& params) = 0;
    // From the start of the clip.
    virtual void play(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    // Continues a paused voice; does nothing otherwise.
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Playing and not paused; a clip that is not looped stops by itself at its end.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual float playbackTime(VoiceId voice) const = 0;

    // The listener's gain over everything (the master volume), 0..1.
    virtual void setMasterGain(float gain) = 0;
    // Called once a frame with the real seconds that passed; a software mixer renders them here.
    virtual void advance(double seconds) = 0;
};

} // namespace ns
