/*
 * Finds the train's speed after the frame's movement, then maps it to pitch and volume through two
 * clamped linear functions.
 */
#include "train/AiTrainSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace ns {

// For example, 12.5 m/s gives 0.5 + 0.35 = 0.85.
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

void AiTrainSound::lateUpdate() {
    const Vec3 at = transform().position();
    const float dt = engine().time().deltaTime();
    if (body_ && !body_->isKinematic())
        speed_ = body_->velocity().magnitude();
    else if (dt > 0.f)
        speed_ = measured_ ? (at - last_).magnitude() / dt : 0.f; // a paused frame keeps the last speed
    // Stored even when the body supplied the speed, so a body that turns kinematic is measured
    // from the previous frame and not from an old place.
    last_ = at;
    measured_ = true;
    if (!source_) return;
    source_->pitch = pitchFor(speed_);
    source_->volume = maxVolume * loudnessFor(speed_);
}

} // namespace ns
