/*
 * Drives one main voice in the backend plus overlapping one-shots. The AudioSystem is looked up
 * and the voice acquired on first use, so a source that never plays holds neither. A non-zero
 * voice_ implies that system_ is set, which is why the methods that test voice_ use system_
 * unchecked.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace ns {

// system_, voice_ and voiceClip_ keep their defaults, so a copy never shares its original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), playOnAwake(other.playOnAwake), loop(other.loop), pitch(other.pitch),
      volume(other.volume), spatialBlend(other.spatialBlend), bus(other.bus) {}

AudioSystem& AudioSource::system() {
    if (!system_) system_ = &AudioSystem::of(engine());
    return *system_;
}

VoiceId AudioSource::voice() {
    // A failed acquire() leaves 0 here, so the next play() asks again.
    if (!voice_) voice_ = system().acquire(*this);
    return voice_;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioSystem& s = system();
    const VoiceId v = voice();
    if (!v) return;
    // The backend ignores play() on a voice without a clip, so clip and settings must go first.
    s.apply(*this);
    s.backend().play(v);
}

void AudioSource::stop() {
    if (voice_) system_->backend().stop(voice_);
    if (system_) system_->stopOneShots(ownerKey());
}

void AudioSource::pause() {
    if (voice_) system_->backend().pause(voice_);
}

void AudioSource::unPause() {
    if (voice_ && isActiveAndEnabled()) system_->backend().resume(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ && system_->backend().isPlaying(voice_);
}

float AudioSource::time() const {
    return voice_ ? system_->backend().playbackTime(voice_) : 0.f;
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioSystem& s = system();
    s.startOneShot(oneShot, s.paramsOf(*this, volumeScale), ownerKey());
}

void AudioSource::PlayClipAtPoint(Engine& engine, const ClipRef& clip, const Vec3& position, float volume) {
    AudioSystem::of(engine).playClipAtPoint(clip, position, volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    if (system_) {
        system_->stopOneShots(ownerKey());
        if (voice_) system_->release(*this);
    }
    voice_ = 0;
}

} // namespace ns
