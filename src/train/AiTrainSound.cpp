#include "train/AiTrainSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace ns {

float AiTrainSound::pitchFor(float speed) {
    return std::clamp(0.5f + 0.7f * speed / 25.f, 0.5f, 1.2f);
}

float AiTrainSound::loudnessFor(float speed) {
    return std::clamp(speed / kLoudSpeed, 0.f, 1.f);
}

void AiTrainSound::awake() {
    body_ = gameObject().getComponent<Rigidbody>();
    source_ = gameObject().getComponent<AudioSource>();
}

void AiTrainSound::update() {
    if (!source_) return;
    const float speed = body_ ? body_->velocity().magnitude() : 0.f;
    source_->pitch = pitchFor(speed);
    source_->volume = maxVolume * loudnessFor(speed);
}

} // namespace ns
