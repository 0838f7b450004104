/*
 * Keeps a table of voices and moves their play positions on by the time passed, so clips end on
 * schedule without a device. A voice id is its slot index plus one, which leaves 0 for no voice;
 * find() gives nullptr for a free or unknown slot, and calls on it do nothing. advance() turns
 * seconds into whole output frames and passes them to mix() when capturing, else to skip(); both
 * must move and end voices alike.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

NullAudioBackend::NullAudioBackend(int outputRate) : rate_(outputRate) {
    if (rate_ <= 0)
        throw std::invalid_argument("NullAudioBackend: output rate " + std::to_string(rate_) + " is not positive");
}

float NullAudioBackend::distanceGain(const Vec3& position) {
    // Within the reference distance the gain stays 1; beyond it, it falls off as the inverse, so
    // at four times that distance it is 0.25.
    const float d = std::max(position.magnitude(), kReferenceDistance);
    return kReferenceDistance / d;
}

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
    return &voices_[voice - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->find(voice);
}

VoiceId NullAudioBackend::createVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            voices_[i] = Voice{};
            voices_[i].used = true;
            return static_cast<VoiceId>(i + 1);
        }
    // Reached only when no slot is free, so the table size is the number of voices in use.
    if (voices_.size() >= voiceLimit_) return 0;
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::destroyVoice(VoiceId voice) {
    // Frees the slot and drops its clip reference. The slot stays in the table, because erasing it
    // would shift the ids of the voices after it.
    if (Voice* v = find(voice)) *v = Voice{};
}

void NullAudioBackend::setClip(VoiceId voice, const ClipRef& clip) {
    if (Voice* v = find(voice)) {
        v->playing = v->paused = false;
        // The old position counts frames of the old clip and could lie past the end of the new
        // one, where mix() would read.
        v->position = 0;
        v->clip = clip;
    }
}

void NullAudioBackend::setParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = find(voice)) v->params = params;
}

void NullAudioBackend::play(VoiceId voice) {
    Voice* v = find(voice);
    // Refusing to start without a clip, together with setClip() stopping the voice, ensures that a
    // playing voice has one; mix() and skip() use it unchecked.
    if (!v || !v->clip) return;
    v->position = 0;
    v->playing = true;
    v->paused = false;
}

void NullAudioBackend::pause(VoiceId voice) {
    // A paused voice keeps playing set, so resume() only has to clear paused; a stopped voice
    // cannot become paused.
    if (Voice* v = find(voice); v && v->playing) v->paused = true;
}

void NullAudioBackend::resume(VoiceId voice) {
    if (Voice* v = find(voice)) v->paused = false;
}

void NullAudioBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->playing = v->paused = false;
        v->position = 0;
    }
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing && !v->paused;
}

bool NullAudioBackend::isPaused(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing && v->paused;
}

float NullAudioBackend::playbackTime(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v || !v->clip) return 0.f;
    // Position counts clip frames, so this is time within the clip: at pitch 2 it gains two
    // seconds per real second.
    return static_cast<float>(v->position / v->clip->sampleRate());
}

int NullAudioBackend::playingVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used && v.playing && !v.paused; }));
}

void NullAudioBackend::advance(double seconds) {
    // Written as a negation so that NaN is turned away as well as zero and negative times.
    if (!(seconds > 0)) return;
    // The fraction is carried over so that short steps lose no time: at 22050 Hz, two steps of
    // 0.25 s are 5512.5 frames each and render 5512, then 5513.
    const double exact = seconds * rate_ + carry_;
    const auto frames = static_cast<std::size_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(frames);
    if (frames == 0) return;
    if (capturing_)
        mix(frames);
    else
        skip(frames);
}

void NullAudioBackend::mix(std::size_t frames) {
    const std::size_t start = capture_.size();
    // Grows by silence even when nothing plays, so the capture's length keeps matching the time
    // advanced.
    capture_.resize(start + frames, 0.f);
    float* out = capture_.data() + start;
    for (Voice& v : voices_) {
        if (!v.used || !v.playing || v.paused) continue;
        const std::vector<float>& s = v.clip->samples();
        const double length = static_cast<double>(s.size());
        // Clip frames per output frame: a 44100 Hz clip mixed at 22050 Hz moves 2 frames at pitch
        // 1, and 1 at pitch 0.5.
        const double step = static_cast<double>(v.clip->sampleRate()) / rate_ * v.params.pitch;
        const float gain = v.params.gain * distanceGain(v.params.position) * master_;
        for (std::size_t i = 0; i < frames; ++i) {
            // Position stays below the clip's length, so i0 is a valid index. At 2.25 the output
            // is 0.75 of sample 2 plus 0.25 of sample 3; a looping clip blends its last sample
            // into its first.
            const auto i0 = static_cast<std::size_t>(v.position);
            const double frac = v.position - static_cast<double>(i0);
            std::size_t i1 = i0 + 1;
            float next = 0.f; // past the end of a clip that is not looped: silence
            if (i1 < s.size())
                next = s[i1];
            else if (v.params.loop)
                next = s[0];
            out[i] += gain * static_cast<float>(s[i0] * (1.0 - frac) + next * frac);
            v.position += step;
            if (v.position >= length) {
                if (!v.params.loop) {
                    v.playing = false;
                    v.position = 0;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: in a clip of 100 frames, 101.5
                // becomes 1.5. A step may be longer than a very short clip, which one subtraction
                // would not cover.
                v.position = std::fmod(v.position, length);
            }
        }
    }
}

void NullAudioBackend::skip(std::size_t frames) {
    for (Voice& v : voices_) {
        if (!v.used || !v.playing || v.paused) continue;
        const double length = static_cast<double>(v.clip->frameCount());
        const double step = static_cast<double>(v.clip->sampleRate()) / rate_ * v.params.pitch;
        // One jump to where mix() would arrive by repeated steps, apart from rounding.
        v.position += step * static_cast<double>(frames);
        if (v.position >= length) {
            if (v.params.loop) {
                v.position = std::fmod(v.position, length);
            } else {
                v.playing = false;
                v.position = 0;
            }
        }
    }
}

} // namespace ns
