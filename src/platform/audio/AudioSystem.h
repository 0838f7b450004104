// The sound of one Engine: owns the backend (a device, or the silent software mixer), the master volume,
// the mute switch, the volumes of the two mix groups (music, effects), the registered sources and
// listeners, and the one-shot voices. Every frame, after lateUpdate, it applies
// the sources' fields (volume, pitch, loop, spatial blend from the listener's pose) and lets the backend
// advance by the real frame time (sound is not slowed by the time scale).
//
// The game set-up adds one with openDevice() for a player, or a silent one (no backend given).
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBus.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/System.h"
#include "platform/core/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ns {

class AudioListener;
class AudioSource;
class Engine;
class Log;

class AudioSystem : public System {
public:
    // nullptr: the silent software mixer.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // This engine's AudioSystem; a std::logic_error naming it when the game set-up did not install one.
    static AudioSystem& of(Engine& engine);
    // The OpenAL device when one opens, else the silent mixer (with a log line saying why).
    static std::unique_ptr<AudioBackend> openDevice(Log& log);

    AudioBackend& backend() { return *backend_; }
    // The software mixer when that is the backend (tests read its capture), else nullptr.
    NullAudioBackend* softwareMixer() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // The listener's volume (the level's pause silences it); clamped to 0..1, applied at once.
    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);
    // All sound off, over and apart from the master volume, so a pause and the mute switch cannot undo
    // each other.
    bool muted() const { return muted_; }
    void setMuted(bool muted);
    // The volume of a mix group, 0..1 (clamped), applied from the next frame.
    float busVolume(AudioBus bus) const { return bus_[static_cast<int>(bus)]; }
    void setBusVolume(AudioBus bus, float volume);
    // What the backend gets as its master gain: the master volume, or 0 while muted.
    float heardMasterGain() const { return muted_ ? 0.f : master_; }

    void playClipAtPoint(const ClipRef& clip, const Vec3& position, float volume);

    // The listener-relative position a source at `worldPosition` with this blend is heard at.
    Vec3 heardPosition(const Vec3& worldPosition, float spatialBlend) const;

    void lateUpdate() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct OneShot {
        VoiceId voice;
        std::uint64_t owner; // the source's owner key; 0 for a clip played at a point
    };

    VoiceId acquire(AudioSource& source);
    void release(AudioSource& source);
    void apply(AudioSource& source);
    VoiceParams paramsOf(const AudioSource& source, float volumeScale) const;
    // A voice from the backend, or 0 when it has none left (said once in the log).
    VoiceId newVoice(const AudioSource* source, const AudioClip* clip);
    void startOneShot(const ClipRef& clip, const VoiceParams& params, std::uint64_t owner);
    void stopOneShots(std::uint64_t owner);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);

    std::unique_ptr<AudioBackend> backend_;
    float master_ = 1.f;
    bool muted_ = false;
    float bus_[2] = {1.f, 1.f};
    bool voiceLimitLogged_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<OneShot> oneShots_;
};

} // namespace ns
