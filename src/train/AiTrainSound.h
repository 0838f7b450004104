// The running sound of an AI train, from its locomotive: the audio source on the same object (level data:
// a looped running clip, fully 3D) follows the body's speed, silent while it stands, its pitch rising with
// the speed, so a passing train is heard coming and going.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class AudioSource;
class Rigidbody;

class AiTrainSound : public Component {
    NS_COMPONENT(AiTrainSound)
    NS_REFS(AiTrainSound, NS_REF(body_), NS_REF(source_))
public:
    // Full loudness from this speed (m/s); the volume of the source at full loudness is level data.
    static constexpr float kLoudSpeed = 12.f;
    float maxVolume = 0.6f;

    // Pitch for a speed in m/s: 0.5 at rest to 1.2 at 25 m/s and above.
    static float pitchFor(float speed);
    // Share of maxVolume for a speed in m/s: 0 standing, 1 from kLoudSpeed.
    static float loudnessFor(float speed);

    AiTrainSound() = default;
    AiTrainSound(const AiTrainSound&) = default;

    void awake() override;
    void update() override;

private:
    Ref<Rigidbody> body_;
    Ref<AudioSource> source_;
};

} // namespace ns
