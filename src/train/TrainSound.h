// The player's train's own sound, two layers on its object's audio sources: Sources[0] the idle engine,
// Sources[1] the moving sound, whose pitch and volume TrainSelfControll sets by speed once a second.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class AudioSource;
class Rigidbody;

class TrainSound : public Component {
    NS_MESSAGES(TrainSound, NS_MSG(StartMovingSound), NS_MSG(StopMovingSound), NS_MSG(changeTrainSound))
    NS_REFS(TrainSound, NS_REF(Sources), NS_REF(rb))
public:
    // The TrainSound loaded last; nullptr once it is gone.
    static TrainSound* instance;

    Ref<Rigidbody> rb;
    std::vector<Ref<AudioSource>> Sources;
    // The moving sound used in rain.
    ClipRef trainWithRain;

    // The moving sound's pitch and volume for a speed (speedometer units) of 5 or more.
    struct Band {
        float pitch;
        float volume;
    };
    static Band movingBand(float curSpeed);

    TrainSound() = default;
    TrainSound(const TrainSound&) = default;

    void awake() override;
    void onDestroy() override;

    void StartMovingSound();
    void StopMovingSound();
    void changeTrainSound();

    AudioSource* idleSource() const;
    AudioSource* movingSource() const;
};

} // namespace ns
