// A sound emitter on a scene object: one clip at a time, with loop, pitch, volume and spatial blend
// (0: heard flat, as if at the listener; 1: fully placed at the object, fading with distance). The fields
// are read every frame, so changing volume or pitch on a playing source is heard on the next frame.
// Changing `clip` while it plays stops the source; the new clip sounds from the next play().
// A source plays only while it is enabled on an active object; disabling it stops it.
// Every call is valid with or without a sound device (the game set-up installs a silent AudioSystem when
// there is none); playing a clip in an engine with no AudioSystem at all is an error naming it.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBus.h"
#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace ns {

class AudioSystem;

class AudioSource : public Component {
    NS_COMPONENT(AudioSource)
public:
    ClipRef clip;
    // Starts playing whenever the source becomes enabled on an active object.
    bool playOnAwake = false;
    bool loop = false;
    // Playback speed (and frequency factor); kept within [0.01, 3] when applied.
    float pitch = 1.f;
    // 0..1, clamped when applied.
    float volume = 1.f;
    // 0..1, clamped when applied.
    float spatialBlend = 0.f;
    // The mix group whose volume also scales this source.
    AudioBus bus = AudioBus::Effects;

    AudioSource() = default;
    // A copy has the same settings and is not playing.
    AudioSource(const AudioSource& other);

    // From the start of the clip; does nothing without a clip or on a source that is not active.
    void play();
    // Also stops the source's one-shots.
    void stop();
    void pause();
    void unPause();
    // The main clip is playing (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    // Plays `oneShot` once on top of the main clip, with this source's settings scaled by volumeScale;
    // several can overlap. Does nothing for nullptr or an inactive source.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.f);
    // A clip played once at a world position, fully 3D, on a voice of its own.
    static void PlayClipAtPoint(Engine& engine, const ClipRef& clip, const Vec3& position, float volume = 1.f);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem& system();
    VoiceId voice();

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    ClipRef voiceClip_; // the clip the voice holds
};

} // namespace ns
