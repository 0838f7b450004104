/*
 * Turns the fields of sources and the pose of the last listener into voice parameters for the
 * backend. A source is registered when it first gets a voice and stays so until release(), so
 * lateUpdate() refreshes idle voices too. One-shots are different: their gain, pitch and position
 * are fixed when they start, and lateUpdate() frees them once they have ended.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <string>

namespace ns {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // From here on backend_ is set, which the other methods rely on when they use it unchecked.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    backend_->setMasterGain(heardMasterGain());
}

AudioSystem::~AudioSystem() {
    // Sources are gone by now (the engine destroys objects before systems); free what is left.
    for (const OneShot& o : oneShots_)
        backend_->destroyVoice(o.voice);
    for (AudioSource* s : sources_)
        s->system_ = nullptr, s->voice_ = 0;
}

AudioSystem& AudioSystem::of(Engine& engine) {
    return engine.installed<AudioSystem>("AudioSystem");
}

std::unique_ptr<AudioBackend> AudioSystem::openDevice(Log& log) {
    std::string why;
    if (auto device = OpenALBackend::open(&why)) {
        log.info("audio: playing on \"" + device->deviceName() + "\"");
        return device;
    }
    log.warning("audio: " + why + "; sound stays silent");
    return std::make_unique<NullAudioBackend>();
}

void AudioSystem::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    backend_->setMasterGain(heardMasterGain());
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMasterGain(heardMasterGain());
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    // Only stored: paramsOf() multiplies it in at the next lateUpdate(), while one-shots already
    // sounding keep the gain they started with.
    bus_[static_cast<int>(bus)] = std::clamp(volume, 0.f, 1.f);
}

VoiceId AudioSystem::newVoice(const AudioSource* source, const AudioClip* clip) {
    const VoiceId v = backend_->createVoice();
    if (!v && !voiceLimitLogged_) {
        voiceLimitLogged_ = true;
        const std::string what = source ? "the source on \"" + source->gameObject().name() + "\""
                                        : "a one-shot of \"" + (clip ? clip->name() : std::string("?")) + "\"";
        engine().log().warning("audio: the sound device has no voice left for " + what + " (" +
                               std::to_string(sources_.size() + oneShots_.size()) +
                               " in use); sounds beyond that stay silent");
    }
    return v;
}

Vec3 AudioSystem::heardPosition(const Vec3& worldPosition, float spatialBlend) const {
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (listeners_.empty() || blend == 0.f) return {};
    const Transform& ears = listeners_.back()->transform();
    // The world offset is shrunk by the blend and turned into the listener's frame: a source 10
    // units straight ahead with blend 0.5 is heard 5 units ahead.
    return ears.rotation().inverse() * ((worldPosition - ears.position()) * blend);
}

VoiceParams AudioSystem::paramsOf(const AudioSource& s, float volumeScale) const {
    VoiceParams p;
    // Clamped before the bus is applied, so a large scale cannot outweigh the mix group: volume
    // 0.8 scaled by 2 gives 1.6, clamped to 1, and a bus at 0.5 makes it 0.5.
    p.gain = std::clamp(s.volume * volumeScale, 0.f, 1.f) * bus_[static_cast<int>(s.bus)];
    p.pitch = std::clamp(s.pitch, 0.01f, 3.f);
    p.loop = s.loop;
    p.position = heardPosition(s.transform().position(), s.spatialBlend);
    return p;
}

VoiceId AudioSystem::acquire(AudioSource& source) {
    const VoiceId v = newVoice(&source, nullptr);
    if (v) sources_.push_back(&source);
    return v;
}

void AudioSystem::release(AudioSource& source) {
    backend_->destroyVoice(source.voice_);
    std::erase(sources_, &source);
    source.voice_ = 0;
    // A new voice starts without a clip; if the old one were still remembered, apply() would see
    // no change and skip setClip().
    source.voiceClip_.reset();
}

void AudioSystem::apply(AudioSource& s) {
    // setClip() stops the voice, so it may run only when the clip really changed; called every
    // frame, it would keep a source from ever sounding.
    if (s.clip != s.voiceClip_) {
        backend_->setClip(s.voice_, s.clip);
        s.voiceClip_ = s.clip;
    }
    backend_->setParams(s.voice_, paramsOf(s, 1.f));
}

void AudioSystem::startOneShot(const ClipRef& clip, const VoiceParams& params, std::uint64_t owner) {
    const VoiceId v = newVoice(nullptr, clip.get());
    if (!v) return;
    VoiceParams once = params;
    // A looping one-shot would never end, so lateUpdate() would never free its voice.
    once.loop = false;
    backend_->setClip(v, clip);
    backend_->setParams(v, once);
    backend_->play(v);
    oneShots_.push_back({v, owner});
}

void AudioSystem::stopOneShots(std::uint64_t owner) {
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (o.owner != owner) return false;
        backend_->destroyVoice(o.voice);
        return true;
    });
}

void AudioSystem::playClipAtPoint(const ClipRef& clip, const Vec3& position, float volume) {
    if (!clip) return;
    VoiceParams p;
    p.gain = std::clamp(volume, 0.f, 1.f) * bus_[static_cast<int>(AudioBus::Effects)];
    p.position = heardPosition(position, 1.f);
    startOneShot(clip, p, 0);
}

void AudioSystem::addListener(AudioListener& l) {
    // Removing first keeps a listener from being listed twice and moves it to the back, where
    // heardPosition() looks.
    removeListener(l);
    listeners_.push_back(&l);
}

void AudioSystem::removeListener(AudioListener& l) {
    std::erase(listeners_, &l);
}

void AudioSystem::lateUpdate() {
    for (AudioSource* s : sources_)
        apply(*s);
    // Runs after the sources are applied, so this step uses this frame's settings, and before the
    // clean-up, so one-shots that end in it are freed at once.
    backend_->advance(engine().time().unscaledDeltaTime());
    std::erase_if(oneShots_, [&](const OneShot& o) {
        // A paused voice reports that it is not playing; without the second test it would be freed
        // in mid-clip.
        if (backend_->isPlaying(o.voice) || backend_->isPaused(o.voice)) return false;
        backend_->destroyVoice(o.voice);
        return true;
    });
}

} // namespace ns
