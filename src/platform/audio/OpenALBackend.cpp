/*
 * Plays voices through an OpenAL device: each voice is one AL source, and each clip is uploaded
 * once to an AL buffer that voices share. open() does the steps that can fail and leaves a current
 * context, which the other calls need. Voice ids are slot index plus one; an id with no source
 * behind it is ignored or reads as stopped. Without NS_HAVE_OPENAL, a second set of definitions
 * takes over, in which open() always returns nullptr.
 */
#include "platform/audio/OpenALBackend.h"

#ifdef NS_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ns {

#ifdef NS_HAVE_OPENAL

// Holds the AL handles but does not release them itself: the backend's destructor does, and open()
// cleans up by hand when it fails. sources and sent share their index and must grow together.
struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    std::vector<ALuint> sources; // index = voice - 1; 0 = free
    // What each source was last given, so a frame that changes nothing makes no AL calls.
    struct Sent {
        VoiceParams params;
        bool valid = false;
    };
    std::vector<Sent> sent;
    // Keyed by the clip's address. The stored ClipRef keeps the clip alive, so that address cannot
    // come to mean another clip; entries stay until the backend is destroyed.
    std::unordered_map<const AudioClip*, std::pair<ClipRef, ALuint>> buffers;

    ALuint source(VoiceId voice) const {
        if (voice == 0 || voice > sources.size()) return 0;
        return sources[voice - 1];
    }

    ALuint buffer(const ClipRef& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.second;
        std::vector<std::int16_t> pcm(clip->frameCount());
        // AudioClip clamps its samples to [-1, 1], so the result fits 16 bits: 1 becomes 32767, -1
        // becomes -32767 and 0.5 becomes 16384.
        std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(),
                       [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.f)); });
        ALuint b = 0;
        alGenBuffers(1, &b);
        // The size is in bytes, not samples. OpenAL copies the data during the call, so pcm may go
        // out of scope afterwards.
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->sampleRate());
        buffers.emplace(clip.get(), std::make_pair(clip, b));
        return b;
    }
};

std::unique_ptr<OpenALBackend> OpenALBackend::open(std::string* why, const char* deviceName) {
    auto impl = std::make_unique<Impl>();
    // A null name asks OpenAL for its default device.
    impl->device = alcOpenDevice(deviceName);
    if (!impl->device) {
        if (why) *why = "no OpenAL device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        // The context has to go before its device, which cannot be closed while it still has one.
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        if (why) *why = "the OpenAL device gave no context";
        return nullptr;
    }
    const ALCchar* n = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->deviceName = n ? n : "";
    // With the reference distance and the rolloff of 1 set in createVoice(), this model gives
    // reference / distance, and 1 within the reference distance, the same curve as
    // NullAudioBackend::distanceGain().
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: a buffer cannot be deleted while a source still uses it, the AL calls need
// the current context, and the context must be released before it is destroyed and the device
// closed.
OpenALBackend::~OpenALBackend() {
    for (ALuint s : impl_->sources)
        if (s) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
    for (auto& [clip, entry] : impl_->buffers)
        alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

const std::string& OpenALBackend::deviceName() const {
    return impl_->deviceName;
}

VoiceId OpenALBackend::createVoice() {
    ALuint s = 0;
    alGenSources(1, &s);
    // OpenAL reports a failure to create a source through its error state; the 0 returned here is
    // what AudioSystem::newVoice() logs as no voice left.
    if (alGetError() != AL_NO_ERROR || s == 0) return 0;
    // Positions arrive already relative to the listener from AudioSystem::heardPosition(), so the
    // AL listener is never moved.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
    for (std::size_t i = 0; i < impl_->sources.size(); ++i)
        if (impl_->sources[i] == 0) {
            impl_->sources[i] = s;
            // The new source has OpenAL's default settings; values remembered from the slot's last
            // voice would make setParams() skip calls it needs.
            impl_->sent[i] = {};
            return static_cast<VoiceId>(i + 1);
        }
    impl_->sources.push_back(s);
    impl_->sent.emplace_back();
    return static_cast<VoiceId>(impl_->sources.size());
}

void OpenALBackend::destroyVoice(VoiceId voice) {
    ALuint s = impl_->source(voice);
    if (!s) return;
    alSourceStop(s);
    alDeleteSources(1, &s);
    // Marks the slot free for createVoice() without moving the others, whose ids depend on their
    // index.
    impl_->sources[voice - 1] = 0;
}

void OpenALBackend::setClip(VoiceId voice, const ClipRef& clip) {
    ALuint s = impl_->source(voice);
    if (!s) return;
    // OpenAL refuses to change the buffer of a source that is playing or paused.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, clip ? static_cast<ALint>(impl_->buffer(clip)) : 0);
}

void OpenALBackend::setParams(VoiceId voice, const VoiceParams& p) {
    ALuint s = impl_->source(voice);
    if (!s) return;
    Impl::Sent& last = impl_->sent[voice - 1];
    const bool all = !last.valid;
    if (all || p.gain != last.params.gain) alSourcef(s, AL_GAIN, p.gain);
    if (all || p.pitch != last.params.pitch) alSourcef(s, AL_PITCH, p.pitch);
    if (all || p.loop != last.params.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's listener looks down -z; ours looks down +z.
    if (all || p.position.x != last.params.position.x || p.position.y != last.params.position.y ||
        p.position.z != last.params.position.z)
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    // Remembers the position as given, before z is negated for OpenAL, so the next comparison is
    // like with like. A source at (0, 0, 5) is sent as (0, 0, -5) but kept as 5.
    last = {p, true};
}

void OpenALBackend::play(VoiceId voice) {
    ALuint s = impl_->source(voice);
    ALint buffer = 0;
    if (!s) return;
    alGetSourcei(s, AL_BUFFER, &buffer);
    if (buffer == 0) return;
    // Playing a paused source would carry on from where it stopped; rewinding first makes every
    // play() begin at the start.
    alSourceRewind(s);
    alSourcePlay(s);
}

void OpenALBackend::pause(VoiceId voice) {
    if (ALuint s = impl_->source(voice); s && isPlaying(voice)) alSourcePause(s);
}

void OpenALBackend::resume(VoiceId voice) {
    // The test for paused is needed because alSourcePlay() would restart a source that is already
    // playing, and start one that was stopped.
    if (ALuint s = impl_->source(voice); s && isPaused(voice)) alSourcePlay(s);
}

void OpenALBackend::stop(VoiceId voice) {
    if (ALuint s = impl_->source(voice)) alSourceStop(s);
}

bool OpenALBackend::isPlaying(VoiceId voice) const {
    ALuint s = impl_->source(voice);
    // Stays as it is when the voice has no source, so such a voice reads as not playing.
    ALint state = AL_STOPPED;
    if (s) alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool OpenALBackend::isPaused(VoiceId voice) const {
    ALuint s = impl_->source(voice);
    ALint state = AL_STOPPED;
    if (s) alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

float OpenALBackend::playbackTime(VoiceId voice) const {
    ALuint s = impl_->source(voice);
    ALfloat t = 0.f;
    if (s) alGetSourcef(s, AL_SEC_OFFSET, &t);
    return t;
}

void OpenALBackend::setMasterGain(float gain) {
    // The AL listener's gain scales every source in the context, so no voice needs new parameters.
    alListenerf(AL_GAIN, gain);
}

void OpenALBackend::advance(double) {
    alGetError(); // the device mixes on its own thread; drop stale error state once a frame
}

#else // no OpenAL in this build: open() always says so

// Still a complete type, which the unique_ptr needs to destroy it and deviceName() needs for the
// string it returns by reference.
struct OpenALBackend::Impl {
    std::string deviceName;
};

std::unique_ptr<OpenALBackend> OpenALBackend::open(std::string* why, const char*) {
    if (why) *why = "this build has no OpenAL";
    return nullptr;
}
// open() creates no instance in this build; these bodies are here so that the class, with its
// virtual functions, still links.
OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALBackend::~OpenALBackend() = default;
const std::string& OpenALBackend::deviceName() const {
    return impl_->deviceName;
}
VoiceId OpenALBackend::createVoice() {
    return 0;
}
void OpenALBackend::destroyVoice(VoiceId) {}
void OpenALBackend::setClip(VoiceId, const ClipRef&) {}
void OpenALBackend::setParams(VoiceId, const VoiceParams&) {}
void OpenALBackend::play(VoiceId) {}
void OpenALBackend::pause(VoiceId) {}
void OpenALBackend::resume(VoiceId) {}
void OpenALBackend::stop(VoiceId) {}
bool OpenALBackend::isPlaying(VoiceId) const {
    return false;
}
bool OpenALBackend::isPaused(VoiceId) const {
    return false;
}
float OpenALBackend::playbackTime(VoiceId) const {
    return 0.f;
}
void OpenALBackend::setMasterGain(float) {}
void OpenALBackend::advance(double) {}

#endif

} // namespace ns
