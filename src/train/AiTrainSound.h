// The running sound of an AI train, from its locomotive: the audio source on the same object (level data:
// a looped running clip, fully 3D) follows the train's speed, silent while it stands, its pitch rising with
// the speed, so a passing train is heard coming and going. The speed is the body's when physics moves it;
// a train slid without physics (a dummy train, whose body is kinematic or elsewhere) is measured by how far
// it went since the last frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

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
    void onEnable() override { measured_ = false; }
    // After every mover of the frame has moved it.
    void lateUpdate() override;

    float speed() const { return speed_; }

private:
    Ref<Rigidbody> body_;
    Ref<AudioSource> source_;
    Vec3 last_;
    bool measured_ = false; // last_ holds the place of a frame this one follows
    float speed_ = 0.f;
};

} // namespace ns
